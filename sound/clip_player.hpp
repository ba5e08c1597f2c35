#pragma once
// The handle of one looped sound. Its owner fades, pauses, resumes, re-levels
// and stops it; the controller that made it gets the source back when it stops.
// A stopped handle lets go of its source at once (after the fade, for a stop
// with one), so a handle kept past its Stop can never touch a sound that
// reuses the source: everything but reading its values then does nothing.
//
// A fade's callback runs exactly once: when the fade ends, or at once when a
// later fade or the stop cuts it short.

#include <functional>
#include <memory>
#include <optional>

#include "core/sequence_player.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Sounds {

class ClipPlayer : public std::enable_shared_from_this<ClipPlayer> {
public:
    using Callback = std::function<void()>;

    // Only the sound controller makes handles, always in a shared_ptr.
    explicit ClipPlayer(engine::AudioSource& source) : source_(source) {}
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Null once the handle has stopped or its source is gone.
    engine::AudioSource* Source() const;
    engine::AudioClip* Clip() const;

    float Volume() const { return volume_; }
    // The source follows at once (value × multiplier), also during a fade,
    // whose next tick then wins.
    void SetVolume(float value);
    float VolumeMultiplier() const { return volumeMultiplier_; }
    // Stored only: the source follows at the next SetVolume or fade.
    void SetVolumeMultiplier(float volumeMultiplier) { volumeMultiplier_ = volumeMultiplier; }

    // Only the first Stop of a handle acts.
    void Stop();
    void Stop(float FadeDuration);
    bool stopped() const { return stopped_; }

    void Pause() { Pause(1); }
    void Pause(float FadeDuration) { FadeOut(FadeDuration); }
    void Resume() { Resume(1); }
    void Resume(float FadeDuration) { FadeIn(FadeDuration); }
    // From the source's current volume to Volume × multiplier, read anew on
    // every tick; a paused source continues where it paused.
    void FadeIn(float duration, Callback onCompleted = nullptr);
    // To silence, then the source is paused.
    void FadeOut(float duration, Callback onCompleted = nullptr);
    bool IsFading() const { return fader_.has_value(); }

    // Set by the controller that made the handle; raised once, when the
    // handle stops, then cleared.
    std::function<void(ClipPlayer&)> OnStopped;

private:
    // Runs the cut-short fade's callback.
    void StopFade();
    // `then` runs only when the fade ends, before the caller's callback.
    void StartFadeOut(float duration, Callback onCompleted, Callback then);
    void FinishFade(const Callback& then);
    void RaiseStopped();

    engine::Ref<engine::AudioSource> source_;
    float volume_ = 1;
    float volumeMultiplier_ = 1;
    bool stopped_ = false;
    std::optional<SequencePlayer> fader_;
    Callback fadeCallback_;
};

}  // namespace Ondravex::Sounds
