#pragma once
// Where the mixer sends each frame's state: a real output device (the window
// front end brings one) or the null device, the default, which plays nothing.

#include <span>

#include "engine/math/vector3.hpp"

namespace engine {

class AudioClip;
class AudioSource;

// One playing source as the mixer saw it this frame. The pointers are valid
// until sources are stopped, destroyed or started again.
struct AudioVoice {
    const AudioSource* source = nullptr;
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    // Playback position in seconds.
    float time = 0;
    float spatialBlend = 0;
    float dopplerLevel = 1;
    Vector3 position{};
    bool loop = false;
    bool mute = false;
};

struct AudioMixState {
    std::span<const AudioVoice> voices{};
    // Applies over every voice's own volume.
    float listenerVolume = 1;
    // While paused the voices hold their positions.
    bool paused = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Start() = 0;
    // Once per frame; the state is valid for the call only.
    virtual void Submit(const AudioMixState& state) = 0;
    virtual void Stop() = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void Start() override {}
    void Submit(const AudioMixState& /*state*/) override {}
    void Stop() override {}
};

}  // namespace engine
