#pragma once
// Engine-internal: the sources that are playing. Once a frame, at the drawing
// step, it moves each one on by unscaled frame time times its pitch (audio
// keeps going at a time scale of 0, and holds only for the listener's pause),
// ends the non-looping ones whose clip ran out, and hands the output device
// the frame's state. Tests read the same state.

#include <memory>
#include <span>

#include "engine/audio/audio_device.hpp"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    // The frame loop only.
    static void Mix();

    // Every playing source (paused and stopped ones are not), in the order
    // they started, as they stand now.
    static std::span<const AudioVoice> Voices();
    // The voice of that source; nullptr when it is not playing.
    static const AudioVoice* VoiceOf(const AudioSource& source);
    static AudioMixState State();

    // Stops the current device and starts the new one; null means the null device.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();

    // Forgets every source and goes back to the null device.
    static void Reset();

private:
    friend class AudioSource;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
};

}  // namespace engine
