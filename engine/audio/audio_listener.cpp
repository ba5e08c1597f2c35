/*
 * Holds the one volume and pause flag that AudioMixer reads for each mix; the reset hook restores
 * full volume and no pause.
 */
#include "engine/audio/audio_listener.hpp"

#include <cmath>

#include "engine/app/startup_hooks.hpp"
#include "engine/math/mathf.hpp"

namespace engine {

namespace {

struct ListenerState {
    float volume = 1;
    bool paused = false;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

const StaticReset kReset([] { State() = ListenerState{}; });

}  // namespace

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    // NaN compares false with every number, so it is caught before the clamp and becomes silence.
    State().volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume);
}

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    State().paused = paused;
}

}  // namespace engine
