// The background music half of SoundController: random and focused tracks on
// the music source, cross-fades, pause and resume, and the auto-advance.

#include <utility>

#include "core/delay.hpp"
#include "core/sequence.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/object/bind.hpp"
#include "sound/sound_controller.hpp"

namespace Ondravex::Sounds {

// The level is the product of the clip's own volume, the run-time factor and the settings' factor:
// 0.5, 0.8 and 0.5 give 0.2.
float SoundController::MusicLevel(float clipVolume) const {
    return clipVolume * backgroundMusicVolume_ * settings().BackgroundMusicVolume;
}

// An empty override counts as no override, so passing an empty list to OverrideBackgroundMusic
// brings the settings' tracks back.
const SoundController::ClipList& SoundController::GetBackgroundMusics() const {
    return overrideBackgroundMusics_.empty() ? settings().BackgroundMusics
                                             : overrideBackgroundMusics_;
}

// A focused clip takes precedence over the random pick and keeps its own volume; a picked track
// gets volume 1. With no focused clip and no track to pick, the call returns without touching the
// music or running onCompleted.
void SoundController::RandomizeBackgroundMusic(float fadeDuration, Callback onCompleted) {
    engine::AudioClip* clip = lockedBackgroundMusic_.Get();
    float volume = lockedBackgroundMusicVolume_;
    if (clip == nullptr) {
        const ClipList& musics = GetBackgroundMusics();
        if (musics.empty()) return;
        clip = musics[static_cast<std::size_t>(
                          engine::Random::Range(0, static_cast<int>(musics.size())))]
                   .Get();
        volume = 1;
    }
    PlayBackgroundMusic(clip, volume, fadeDuration, std::move(onCompleted));
}

void SoundController::PlayBackgroundMusic(engine::AudioClip* clip, float volume, float fadeDuration,
                                          Callback onCompleted) {
    engine::AudioSource* music = BackgroundMusic();
    if (music == nullptr || clip == nullptr) return;

    if (fadeDuration <= 0) {
        // A fade left running would go on levelling, or pause, the new track.
        const Callback superseded = TakeBackgroundMusicFade();
        // Clip, volume and paused flag are in place before either callback runs, so a callback
        // that starts or pauses music acts on the new track.
        backgroundMusicPaused_ = false;
        music->SetClip(clip);
        music->Play();
        lastBackgroundMusicVolume_ = volume;
        music->SetVolume(MusicLevel(volume));
        if (superseded) superseded();
        if (onCompleted) onCompleted();
        // Runs after the callbacks because it reads the paused flag and the source's clip as the
        // callbacks left them.
        DelayLoopBackgroundMusic();
        return;
    }

    if (music->isPlaying()) {
        // An advance falling due in the first half would cut the cross-fade short.
        backgroundMusicPlayer_.Stop();
        // A 2 s cross-fade spends 1 s on silencing the old track and 1 s on raising the new one. A
        // source that is not playing gives the whole time to the fade-in.
        const float half = fadeDuration * 0.5f;
        FadeOutMusic(
            half, std::move(onCompleted),
            [this, next = engine::Ref<engine::AudioClip>(clip), volume, half](Callback passedOn) {
                FadeInBackgroundMusic(next.Get(), volume, half, std::move(passedOn));
                DelayLoopBackgroundMusic();
            });
        return;
    }
    FadeInBackgroundMusic(clip, volume, fadeDuration, std::move(onCompleted));
    DelayLoopBackgroundMusic();
}

void SoundController::PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume,
                                                 float fadeDuration, Callback onCompleted) {
    if (clip == nullptr) return;
    lockedBackgroundMusic_ = clip;
    lockedBackgroundMusicVolume_ = volume;
    PlayBackgroundMusic(clip, volume, fadeDuration, std::move(onCompleted));
}

void SoundController::ReleaseFocusedBackgroundMusic(float fadeDuration,
                                                    bool randomizeBackgroundAfter,
                                                    Callback onCompleted) {
    const bool focused = lockedBackgroundMusic_.Get() != nullptr;
    // Must come before the random pick, which would otherwise find the focused clip and play it
    // again.
    lockedBackgroundMusic_ = nullptr;
    lockedBackgroundMusicVolume_ = 1;
    if (randomizeBackgroundAfter) {
        RandomizeBackgroundMusic(fadeDuration, std::move(onCompleted));
    } else if (focused) {
        // Silent and paused at the source, but not the paused state: Resume does nothing.
        backgroundMusicPlayer_.Stop();
        FadeOutBackgroundMusic(fadeDuration, std::move(onCompleted));
    }
}

void SoundController::PauseBackgroundMusic(float fadeDuration, Callback onCompleted) {
    if (backgroundMusicPaused_) {
        if (onCompleted) onCompleted();
        return;
    }
    backgroundMusicPlayer_.Stop();
    // Set when the fade-out begins, not when it ends, so DelayLoopBackgroundMusic starts no wait
    // in the meantime and a second pause reports completion at once.
    backgroundMusicPaused_ = true;
    FadeOutBackgroundMusic(fadeDuration, std::move(onCompleted));
}

void SoundController::ResumeBackgroundMusic(float fadeDuration, Callback onCompleted) {
    if (!backgroundMusicPaused_) {
        if (onCompleted) onCompleted();
        return;
    }
    backgroundMusicPaused_ = false;
    engine::AudioSource* music = BackgroundMusic();
    // The source still holds the paused clip, so no separate record is needed. If the fade-out is
    // still running, the source counts as playing and this becomes a cross-fade into the same
    // clip.
    PlayBackgroundMusic(music != nullptr ? music->clip() : nullptr, lastBackgroundMusicVolume_,
                        fadeDuration, std::move(onCompleted));
}

void SoundController::OverrideBackgroundMusic(ClipList musics) {
    overrideBackgroundMusics_ = std::move(musics);
    RandomizeBackgroundMusic(1, nullptr);
}

void SoundController::FadeOutBackgroundMusic(float fadeDuration, Callback onCompleted) {
    FadeOutMusic(fadeDuration, std::move(onCompleted), nullptr);
}

void SoundController::FadeOutMusic(float fadeDuration, Callback onCompleted,
                                   std::function<void(Callback)> then) {
    const Callback superseded = TakeBackgroundMusicFade();
    engine::AudioSource* music = BackgroundMusic();
    const auto finish = [](std::function<void(Callback)>& next, Callback callback) {
        if (next) {
            next(std::move(callback));
        } else if (callback) {
            callback();
        }
    };

    if (music == nullptr || !music->isPlaying()) {
        if (superseded) superseded();
        finish(then, std::move(onCompleted));
        return;
    }
    if (fadeDuration <= 0) {
        music->SetVolume(0);
        music->Pause();
        if (superseded) superseded();
        finish(then, std::move(onCompleted));
        return;
    }
    // Starting from the current level avoids a jump when this replaces an unfinished fade: from
    // 0.4, a quarter of the way gives 0.3.
    const float start = music->volume();
    // Kept in the member rather than in the closure, so that TakeBackgroundMusicFade can recover
    // it if another request cuts this fade short.
    backgroundMusicCallback_ = std::move(onCompleted);
    backgroundMusicFader_ = Sequence::Start(
        *this, fadeDuration,
        [this, start](float t) {
            if (engine::AudioSource* faded = BackgroundMusic())
                faded->SetVolume(start * (1 - engine::Mathf::Clamp01(t)));
        },
        [this, finish, then = std::move(then)]() mutable {
            // Cleared before finish runs, because the follow-up may store a fade-in in this same
            // member, and a later reset would drop it.
            backgroundMusicFader_.reset();
            if (engine::AudioSource* faded = BackgroundMusic()) faded->Pause();
            finish(then, std::exchange(backgroundMusicCallback_, nullptr));
        });
    // Called last, with the new fade already stored, so a callback that asks for other music
    // replaces this fade in the usual way.
    if (superseded) superseded();
}

void SoundController::FadeInBackgroundMusic(engine::AudioClip* clip, float volume,
                                            float fadeDuration, Callback onCompleted) {
    const Callback superseded = TakeBackgroundMusicFade();
    engine::AudioSource* music = BackgroundMusic();
    if (music == nullptr || clip == nullptr) {
        if (superseded) superseded();
        return;
    }
    backgroundMusicPaused_ = false;
    music->SetClip(clip);
    music->Play();
    const float start = music->volume();
    // Holds the clip's own factor, not the mixed level, so resume and volume changes can apply the
    // current factors to it.
    lastBackgroundMusicVolume_ = volume;
    if (fadeDuration <= 0) {
        music->SetVolume(MusicLevel(volume));
        if (superseded) superseded();
        if (onCompleted) onCompleted();
        return;
    }
    backgroundMusicCallback_ = std::move(onCompleted);
    backgroundMusicFader_ = Sequence::Start(
        *this, fadeDuration,
        [this, start, volume](float t) {
            // Both volume factors are read anew, so a change during the fade lands.
            if (engine::AudioSource* faded = BackgroundMusic())
                faded->SetVolume(start + engine::Mathf::Clamp01(t) * (MusicLevel(volume) - start));
        },
        [this] {
            backgroundMusicFader_.reset();
            if (const Callback callback = std::exchange(backgroundMusicCallback_, nullptr))
                callback();
        });
    if (superseded) superseded();
}

// Stops the running fade and hands its callback to the caller, which must run it once its own
// state is set. A cross-fade stopped in its first half loses its follow-up step, so its new track
// does not start.
SoundController::Callback SoundController::TakeBackgroundMusicFade() {
    if (!backgroundMusicFader_) return nullptr;
    backgroundMusicFader_->Stop();
    backgroundMusicFader_.reset();
    return std::exchange(backgroundMusicCallback_, nullptr);
}

// Stopping the old wait first keeps at most one advance pending. The new wait is the full clip
// length counted from this call, so a 180 s clip moves on after 180 s.
void SoundController::DelayLoopBackgroundMusic() {
    backgroundMusicPlayer_.Stop();
    if (backgroundMusicPaused_) return;
    const engine::AudioSource* music = BackgroundMusic();
    const engine::AudioClip* clip = music != nullptr ? music->clip() : nullptr;
    // A clip of no length would advance every frame.
    if (clip == nullptr || !(clip->length > 0)) return;
    backgroundMusicPlayer_ = Delay::Wait(*this, clip->length, [this] { AdvanceBackgroundMusic(); });
}

void SoundController::AdvanceBackgroundMusic() {
    // Not bound to this controller: an instant play runs it before it returns.
    // Capturing only `this` keeps it in std::function's own buffer, so a track
    // change allocates nothing.
    Callback scheduleNext = [this] { DelayLoopBackgroundMusic(); };
    if (engine::AudioClip* focused = lockedBackgroundMusic_.Get()) {
        PlayBackgroundMusic(focused, lockedBackgroundMusicVolume_, 0, std::move(scheduleNext));
    } else {
        RandomizeBackgroundMusic(0, std::move(scheduleNext));
    }
}

void SoundController::SetBackgroundMusicVolume(float value) {
    // During a fade the source is left alone: a fade-in reads the new factor at its next step, and
    // a fade-out carries on from its own start level. Otherwise the level changes at once.
    if (!backgroundMusicFader_) {
        if (engine::AudioSource* music = BackgroundMusic())
            music->SetVolume(lastBackgroundMusicVolume_ * settings().BackgroundMusicVolume * value);
    }
    backgroundMusicVolume_ = value;
}

}  // namespace Ondravex::Sounds
