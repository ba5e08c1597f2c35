/*
 * Moves one source between stopped, playing and paused, and keeps the mixer's list in step:
 * entering Playing registers the source, leaving it unregisters it. Advance then carries the
 * position forward and wraps or stops at the clip's end. Stop is also where a one-shot source
 * destroys its object, which Rewind alone does not do.
 */
#include "engine/audio/audio_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.hpp"
#include "engine/log/log.hpp"
#include "engine/math/mathf.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"

namespace engine {

namespace {

// NaN fails ordered comparisons and could slip through a clamp, so it becomes 0.
float Clamped01(float value) {
    return std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
}

}  // namespace

// Members not named here take their defaults, so a copy of a one-shot source does not destroy its
// object when it stops.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      pitch(other.pitch),
      loop(other.loop),
      dopplerLevel(other.dopplerLevel),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      clip_(other.clip_),
      volume_(other.volume_),
      spatialBlend_(other.spatialBlend_) {}

AudioSource::~AudioSource() {
    AudioMixer::Unregister(*this);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (clip == nullptr) {
        Log::Warning("PlayClipAtPoint was given no clip");
        return;
    }
    GameObject& go = GameObject::Create("One shot audio");
    go.transform().SetPosition(position);
    auto& source = go.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetClip(clip);
    source.SetVolume(volume);
    source.SetSpatialBlend(1);
    source.oneShot_ = true;
    source.Play();
    // Play leaves a clip of no length Stopped, and Stop destroys nothing from that state, so the
    // object has to go here.
    if (!source.isPlaying()) Destroy(&go);
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.Get()) return;
    // Keeps the old clip's position from carrying over; on a playing one-shot source this also
    // destroys the object.
    Stop();
    clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamped01(volume);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Clamped01(blend);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("An AudioSource cannot play while disabled or on an inactive object", this);
        return;
    }
    const AudioClip* current = clip();
    if (current == nullptr) {
        Log::Warning("An AudioSource was told to play without a clip", this);
        return;
    }
    // Written as a negation so that a NaN length is refused too.
    if (!(current->length > 0)) {
        Log::Warning(fmt::format("Audio clip \"{}\" has no length and cannot play", current->name),
                     this);
        return;
    }
    // A stopped or paused source keeps its position: SetTime(3) and then Play starts 3 seconds in,
    // given a longer clip.
    if (state_ == PlayState::Playing) time_ = 0;
    state_ = PlayState::Playing;
    AudioMixer::Register(*this);
}

void AudioSource::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    AudioMixer::Unregister(*this);
}

void AudioSource::UnPause() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    AudioMixer::Register(*this);
}

void AudioSource::Stop() {
    // Read before Rewind, which sets Stopped. OnDisable also comes through here, possibly with the
    // object already being destroyed, hence the IsDestroying check.
    const bool wasActive = state_ != PlayState::Stopped;
    Rewind();
    if (wasActive && oneShot_ && !gameObject().IsDestroying()) {
        oneShot_ = false;
        Destroy(&gameObject());
    }
}

void AudioSource::Rewind() {
    state_ = PlayState::Stopped;
    time_ = 0;
    AudioMixer::Unregister(*this);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* current = clip();
    if (current == nullptr || std::isnan(seconds)) {
        time_ = 0;
        return;
    }
    // The inner max keeps the upper bound from falling below 0, where std::clamp is undefined.
    time_ = std::clamp(seconds, 0.0f, std::max(current->length, 0.0f));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip() != nullptr) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(float seconds) {
    const AudioClip* current = clip();
    if (current == nullptr || !(current->length > 0)) {
        Stop();
        return;
    }
    time_ += seconds * std::max(pitch, 0.0f);
    if (time_ < current->length) return;
    if (loop) {
        // Keeps the overshoot so the loop stays in time: a 2 s clip at 1.9 s moved on by 0.5 s
        // continues at 0.4 s.
        time_ = std::fmod(time_, current->length);
    } else {
        Stop();
    }
}

}  // namespace engine
