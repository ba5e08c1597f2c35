#pragma once
// A scene's own music: when created, before the sound controller of its scene,
// it hands its tracks to the controller carried over from an earlier scene,
// which cross-fades to one of them within 1 s. An empty list brings the
// settings' tracks back. In the scene that makes the first controller there is
// none yet, and it does nothing.

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Sounds {

class BackgroundMusicOverride : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -999999999;

    // Authored per scene.
    std::vector<engine::Ref<engine::AudioClip>> BackgroundMusics;

    void Awake() override;
};

class OXBackgroundMusicOverride : public BackgroundMusicOverride {};

}  // namespace Ondravex::Sounds
