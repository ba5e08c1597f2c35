/*
 * Drives the volume of one audio source through fades and gives the source up when the handle
 * stops. FadeIn and FadeOut both clear a running fade through StopFade, then, for a positive
 * duration, start a sequence whose ticks set the volume and whose end goes through FinishFade.
 * Both Stop forms set stopped_ first and lead to RaiseStopped, which tells the owner and then
 * drops the source. The sequence steps hold weak pointers, so a running fade does not keep the
 * handle alive.
 */
#include "sound/clip_player.hpp"

#include <utility>

#include "core/sequence.hpp"
#include "engine/math/mathf.hpp"

namespace Ondravex::Sounds {

engine::AudioSource* ClipPlayer::Source() const {
    return source_.Get();
}

engine::AudioClip* ClipPlayer::Clip() const {
    const engine::AudioSource* source = Source();
    return source != nullptr ? source->clip() : nullptr;
}

void ClipPlayer::SetVolume(float value) {
    volume_ = value;
    // A stopping handle only stores the value, so a late call can't lift the volume while its
    // fade-out runs.
    if (stopped_) return;
    if (engine::AudioSource* source = Source()) source->SetVolume(volume_ * volumeMultiplier_);
}

void ClipPlayer::Stop() {
    if (stopped_) return;
    // Set before any callback runs: one that calls Stop or a fade on this handle then finds it
    // stopped and returns.
    stopped_ = true;
    // Handing the source back may drop the controller's share of this handle.
    const std::shared_ptr<ClipPlayer> keepAlive = weak_from_this().lock();
    StopFade();
    RaiseStopped();
}

void ClipPlayer::Stop(float FadeDuration) {
    if (stopped_) return;
    stopped_ = true;
    const std::shared_ptr<ClipPlayer> keepAlive = weak_from_this().lock();
    if (Source() == nullptr) {
        StopFade();
        RaiseStopped();
        return;
    }
    // RaiseStopped goes in as the end step, so the source stays bound until the fade has paused
    // it.
    StartFadeOut(FadeDuration, nullptr, [weak = weak_from_this()] {
        if (const std::shared_ptr<ClipPlayer> self = weak.lock()) self->RaiseStopped();
    });
}

void ClipPlayer::FadeIn(float duration, Callback onCompleted) {
    if (stopped_ || Source() == nullptr) return;
    StopFade();
    // The cut-short fade's callback may have stopped this handle.
    engine::AudioSource* source = Source();
    if (stopped_ || source == nullptr) return;

    if (duration <= 0) {
        if (!source->isPlaying()) source->Play();
        source->SetVolume(volume_ * volumeMultiplier_);
        if (onCompleted) onCompleted();
        return;
    }
    const float start = source->volume();
    if (!source->isPlaying()) source->Play();
    fadeCallback_ = std::move(onCompleted);
    std::weak_ptr<ClipPlayer> weak = weak_from_this();
    fader_ = Sequence::Start(
        *source, duration,
        [weak, start](float t) {
            const std::shared_ptr<ClipPlayer> self = weak.lock();
            if (self == nullptr) return;
            engine::AudioSource* faded = self->Source();
            if (faded == nullptr) return;
            const float target = self->volume_ * self->volumeMultiplier_;
            // Linear from the starting level: from 0.2 to a target of 0.8, t = 0.5 gives 0.5.
            faded->SetVolume(start + engine::Mathf::Clamp01(t) * (target - start));
        },
        [weak] {
            if (const std::shared_ptr<ClipPlayer> self = weak.lock()) self->FinishFade(nullptr);
        });
}

void ClipPlayer::FadeOut(float duration, Callback onCompleted) {
    if (stopped_ || Source() == nullptr) return;
    StartFadeOut(duration, std::move(onCompleted), nullptr);
}

void ClipPlayer::StartFadeOut(float duration, Callback onCompleted, Callback then) {
    StopFade();
    engine::AudioSource* source = Source();
    if (source == nullptr) return;

    if (duration <= 0) {
        source->Pause();
        source->SetVolume(0);
        fadeCallback_ = std::move(onCompleted);
        FinishFade(then);
        return;
    }
    const float start = source->volume();
    fadeCallback_ = std::move(onCompleted);
    std::weak_ptr<ClipPlayer> weak = weak_from_this();
    fader_ = Sequence::Start(
        *source, duration,
        [weak, start](float t) {
            const std::shared_ptr<ClipPlayer> self = weak.lock();
            if (self == nullptr) return;
            // A start of 0.8 at t = 0.25 gives 0.6.
            if (engine::AudioSource* faded = self->Source())
                faded->SetVolume(start * (1 - engine::Mathf::Clamp01(t)));
        },
        [weak, then = std::move(then)] {
            const std::shared_ptr<ClipPlayer> self = weak.lock();
            if (self == nullptr) return;
            if (engine::AudioSource* faded = self->Source()) faded->Pause();
            self->FinishFade(then);
        });
}

void ClipPlayer::FinishFade(const Callback& then) {
    // The fade is cleared and its callback moved out before either callback runs, so one of them
    // can start a new fade without this code wiping it.
    fader_.reset();
    const Callback onCompleted = std::exchange(fadeCallback_, nullptr);
    if (then) then();
    if (onCompleted) onCompleted();
}

void ClipPlayer::StopFade() {
    if (!fader_) return;
    fader_->Stop();
    fader_.reset();
    // On purpose the cut-short fade's callback still runs, so no caller waits on it forever.
    if (const Callback onCompleted = std::exchange(fadeCallback_, nullptr)) onCompleted();
}

void ClipPlayer::RaiseStopped() {
    // The owner is told while source_ is still set; moving the callback out first keeps a nested
    // call from raising it twice.
    if (const auto onStopped = std::exchange(OnStopped, nullptr)) onStopped(*this);
    source_ = nullptr;
}

}  // namespace Ondravex::Sounds
