#pragma once
// One library entry: a key that names a group of clips, one of which is picked
// at random on every play so that repeated sounds vary.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Sounds {

struct MultiClipInfo {
    std::string Key;
    std::vector<engine::Ref<engine::AudioClip>> Clips;
};

}  // namespace Ondravex::Sounds
