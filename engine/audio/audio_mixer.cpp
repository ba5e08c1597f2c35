/*
 * Keeps the list of playing sources and hands the output device a snapshot of them on each Mix.
 * Sources join through Register and leave through Unregister, which may happen while Mix is
 * advancing them; the registered_ flag on each source mirrors its place in the list. The list does
 * not own the sources, so one must be unregistered before it dies. Voices are rebuilt into a
 * single shared buffer, so a later call overwrites what an earlier one returned.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// Set once the mixer's state is gone at exit, so that sources ending after it
// do not reach into it. A plain bool outlives every static object.
bool mixerGone = false;

// Starting the default device here lets SetDevice stop the current device without asking whether
// it ever started.
struct MixerState {
    MixerState() { device->Start(); }
    ~MixerState() { mixerGone = true; }
    MixerState(const MixerState&) = delete;
    MixerState& operator=(const MixerState&) = delete;

    // Playing sources in the order they started; a source leaving during a
    // walk leaves a hole that is swept afterwards.
    std::vector<AudioSource*> sources;
    std::vector<AudioVoice> voices;
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    // Above zero while Mix walks the sources; entries must not be erased then.
    int walking = 0;
    bool holes = false;
};

MixerState& Mixer() {
    static MixerState state;
    return state;
}

const StaticReset kReset([] { AudioMixer::Reset(); });

AudioVoice VoiceFor(const AudioSource& source) {
    return AudioVoice{
        .source = &source,
        .clip = source.clip(),
        .volume = source.volume(),
        .pitch = source.pitch,
        .time = source.time(),
        .spatialBlend = source.spatialBlend(),
        .dopplerLevel = source.dopplerLevel,
        .position = source.transform().position(),
        .loop = source.loop,
        .mute = source.mute,
    };
}

// Closes the holes once no walk is under way, keeping the rest in starting order.
void Sweep(MixerState& mixer) {
    if (mixer.walking > 0 || !mixer.holes) return;
    std::erase(mixer.sources, nullptr);
    mixer.holes = false;
}

}  // namespace

void AudioMixer::Mix() {
    MixerState& mixer = Mixer();
    // A pause skips only the advance. The state is still submitted, which is how the device learns
    // of the pause.
    if (!AudioListener::pause()) {
        const float seconds = Time::unscaledDeltaTime();
        ++mixer.walking;
        // Sources started during the walk (none are, today) wait for the next frame.
        const std::size_t count = mixer.sources.size();
        // Indexes stay valid if a Register makes the vector grow, where iterators would not. If
        // the second of three sources stops while advancing, its slot turns null, the third is
        // still visited, and Sweep then closes the gap.
        for (std::size_t i = 0; i < count; ++i)
            if (AudioSource* source = mixer.sources[i]) source->Advance(seconds);
        --mixer.walking;
        Sweep(mixer);
    }
    mixer.device->Submit(State());
}

std::span<const AudioVoice> AudioMixer::Voices() {
    MixerState& mixer = Mixer();
    mixer.voices.clear();
    for (const AudioSource* source : mixer.sources)
        if (source != nullptr) mixer.voices.push_back(VoiceFor(*source));
    return mixer.voices;
}

// Rebuilds every voice to find one, so the pointer holds only until the voices are next built, by
// Mix for instance. Null means the source is not in the list.
const AudioVoice* AudioMixer::VoiceOf(const AudioSource& source) {
    for (const AudioVoice& voice : Voices())
        if (voice.source == &source) return &voice;
    return nullptr;
}

AudioMixState AudioMixer::State() {
    return AudioMixState{
        .voices = Voices(),
        .listenerVolume = AudioListener::volume(),
        .paused = AudioListener::pause(),
    };
}

// The old device is stopped before the new one starts, so the two never run together. Null brings
// back the silent device.
void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    MixerState& mixer = Mixer();
    mixer.device->Stop();
    mixer.device = device != nullptr ? std::move(device) : std::make_unique<NullAudioDevice>();
    mixer.device->Start();
}

AudioDevice& AudioMixer::device() {
    return *Mixer().device;
}

void AudioMixer::Reset() {
    MixerState& mixer = Mixer();
    // A flag left set would make a later Register return early, and the source would never be
    // mixed again.
    for (AudioSource* source : mixer.sources)
        if (source != nullptr) source->registered_ = false;
    mixer.sources.clear();
    mixer.voices.clear();
    mixer.holes = false;
    SetDevice(nullptr);
}

void AudioMixer::Register(AudioSource& source) {
    if (source.registered_) return;
    source.registered_ = true;
    Mixer().sources.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source) {
    // The flag mixerGone is tested before Mixer() is called, because the state may already be
    // destroyed when a source ends at exit.
    if (!source.registered_ || mixerGone) return;
    source.registered_ = false;
    MixerState& mixer = Mixer();
    auto at = std::find(mixer.sources.begin(), mixer.sources.end(), &source);
    if (at == mixer.sources.end()) return;
    // Erasing during a walk would shift the next source into the slot just visited, and it would
    // miss this frame.
    if (mixer.walking > 0) {
        *at = nullptr;
        mixer.holes = true;
    } else {
        mixer.sources.erase(at);
    }
}

}  // namespace engine
