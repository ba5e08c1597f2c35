#pragma once
// A sound as content knows it: a name and a length in seconds. That is all
// the mixer needs to time playback; sample data is the business of a real
// output device.

#include <string>
#include <utility>

#include "engine/assets/asset.hpp"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds)
        : Asset(std::move(clipName)), length(lengthSeconds) {}

    // Seconds at pitch 1. A clip of no length cannot be played.
    float length = 0;
};

}  // namespace engine
