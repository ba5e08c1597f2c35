#pragma once
// One library entry: a key that names exactly one clip.

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Sounds {

struct SingleClipInfo {
    std::string Key;
    engine::Ref<engine::AudioClip> Clip;
};

}  // namespace Ondravex::Sounds
