/*
 * Forwards static calls to the controller held in one shared reference. Live looks that reference
 * up anew for each forwarded call, so a controller that has been replaced or cleared is noticed at
 * the next call. The short background music overloads read their default fade from the
 * controller's settings, so they need the controller before they can fill in the argument.
 * Callbacks are moved on to the controller; when there is none, they are dropped without being
 * run.
 */
#include "sound/sound_manager.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::Sounds {

namespace {

// The reference is static and so can outlive a controller; this registers a hook that clears it,
// after which calls end in Live's warning until SetSingleton is called again.
const engine::StaticReset kReset([] { SoundManager::singleton = nullptr; });

}  // namespace

void SoundManager::SetSingleton(SoundController* controller) {
    singleton = controller;
}

// The operation name serves only the log text, as in SoundManager.Play: no sound controller is
// live. Callers must test the result before using it.
SoundController* SoundManager::Live(std::string_view operation) {
    SoundController* controller = singleton.Get();
    if (controller == nullptr)
        engine::Log::Warning(fmt::format(
            "SoundManager.{}: no sound controller is live; nothing happens", operation));
    return controller;
}

void SoundManager::Play(std::string_view clipKey, float volume) {
    if (SoundController* controller = Live("Play")) controller->Play(clipKey, volume);
}

void SoundManager::Play(engine::AudioClip* clip, float volume) {
    if (SoundController* controller = Live("Play")) controller->Play(clip, volume);
}

void SoundManager::PlayAt(std::string_view clipKey, engine::Vector3 position, float volume) {
    if (SoundController* controller = Live("PlayAt")) controller->PlayAt(clipKey, position, volume);
}

void SoundManager::PlayAt(engine::AudioClip* clip, engine::Vector3 position, float volume) {
    // A null clip is dropped without a warning. Otherwise the volume goes on as given, without the
    // controller's volume factors.
    if (clip == nullptr) return;
    engine::AudioSource::PlayClipAtPoint(clip, position, volume);
}

// Null comes back when no controller is live, so callers must test the player before using it. The
// same holds for the other looped forms.
std::shared_ptr<ClipPlayer> SoundManager::PlayLooped(std::string_view clipKey, float volume,
                                                     float fadeDuration) {
    SoundController* controller = Live("PlayLooped");
    return controller != nullptr ? controller->PlayLooped(clipKey, volume, fadeDuration) : nullptr;
}

std::shared_ptr<ClipPlayer> SoundManager::PlayLooped(engine::AudioClip* clip, float volume,
                                                     float fadeDuration) {
    SoundController* controller = Live("PlayLooped");
    return controller != nullptr ? controller->PlayLooped(clip, volume, fadeDuration) : nullptr;
}

std::shared_ptr<ClipPlayer> SoundManager::PlayLoopedAt(std::string_view clipKey,
                                                       engine::Vector3 position, float volume,
                                                       float fadeDuration) {
    SoundController* controller = Live("PlayLoopedAt");
    return controller != nullptr ? controller->PlayLoopedAt(clipKey, position, volume, fadeDuration)
                                 : nullptr;
}

std::shared_ptr<ClipPlayer> SoundManager::PlayLoopedAt(engine::AudioClip* clip,
                                                       engine::Vector3 position, float volume,
                                                       float fadeDuration) {
    SoundController* controller = Live("PlayLoopedAt");
    return controller != nullptr ? controller->PlayLoopedAt(clip, position, volume, fadeDuration)
                                 : nullptr;
}

void SoundManager::PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume) {
    if (SoundController* controller = Live("PlayFocusedBackgroundMusic"))
        controller->PlayFocusedBackgroundMusic(clip, volume,
                                               controller->settings().DefaultFadeDuration, nullptr);
}

void SoundManager::PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume,
                                              float fadeDuration, Callback onFadedIn) {
    if (SoundController* controller = Live("PlayFocusedBackgroundMusic"))
        controller->PlayFocusedBackgroundMusic(clip, volume, fadeDuration, std::move(onFadedIn));
}

void SoundManager::ReleaseFocusedBackgroundMusic() {
    ReleaseWithDefaultFade(true);
}

// Shared by the form without arguments and the bool template; its separate name keeps a bool from
// being weighed against the float overload. The warning still gives the public name.
void SoundManager::ReleaseWithDefaultFade(bool resumeWitnDefaultMusic) {
    if (SoundController* controller = Live("ReleaseFocusedBackgroundMusic"))
        controller->ReleaseFocusedBackgroundMusic(controller->settings().DefaultFadeDuration,
                                                  resumeWitnDefaultMusic, nullptr);
}

void SoundManager::ReleaseFocusedBackgroundMusic(float fadeDuration) {
    ReleaseFocusedBackgroundMusic(fadeDuration, true, nullptr);
}

// What the callback waits for depends on the flag: if no newer request cuts in, with true it runs
// once the new track has faded in, with false once the old one is silent and paused. With false
// and nothing focused, the controller does not run it.
void SoundManager::ReleaseFocusedBackgroundMusic(float fadeDuration, bool resumeWitnDefaultMusic,
                                                 Callback onFadedOut) {
    if (SoundController* controller = Live("ReleaseFocusedBackgroundMusic"))
        controller->ReleaseFocusedBackgroundMusic(fadeDuration, resumeWitnDefaultMusic,
                                                  std::move(onFadedOut));
}

void SoundManager::PauseBackgroundMusic() {
    if (SoundController* controller = Live("PauseBackgroundMusic"))
        controller->PauseBackgroundMusic(controller->settings().DefaultFadeDuration, nullptr);
}

// If the music is already paused, the controller runs the callback at once, even while the earlier
// fade-out is still going.
void SoundManager::PauseBackgroundMusic(float fadeDuration, Callback onFadedOut) {
    if (SoundController* controller = Live("PauseBackgroundMusic"))
        controller->PauseBackgroundMusic(fadeDuration, std::move(onFadedOut));
}

void SoundManager::ResumeBackgroundMusic() {
    if (SoundController* controller = Live("ResumeBackgroundMusic"))
        controller->ResumeBackgroundMusic(controller->settings().DefaultFadeDuration, nullptr);
}

// The callback waits for the music to fade back in, or runs at once if nothing was paused.
void SoundManager::ResumeBackgroundMusic(float fadeDuration, Callback onFadedOut) {
    if (SoundController* controller = Live("ResumeBackgroundMusic"))
        controller->ResumeBackgroundMusic(fadeDuration, std::move(onFadedOut));
}

void SoundManager::RandomizeBackgroundMusic() {
    if (SoundController* controller = Live("RandomizeBackgroundMusic"))
        controller->RandomizeBackgroundMusic(controller->settings().DefaultFadeDuration, nullptr);
}

// A focused clip stays the choice here: the controller replays it instead of picking at random.
void SoundManager::RandomizeBackgroundMusic(float fadeDuration, Callback onFadedIn) {
    if (SoundController* controller = Live("RandomizeBackgroundMusic"))
        controller->RandomizeBackgroundMusic(fadeDuration, std::move(onFadedIn));
}

// An empty list takes the controller back to the settings' tracks.
void SoundManager::OverrideBackgroundMusics(std::vector<engine::Ref<engine::AudioClip>> clips) {
    if (SoundController* controller = Live("OverrideBackgroundMusics"))
        controller->OverrideBackgroundMusic(std::move(clips));
}

float SoundManager::BackgroundMusicVolume() {
    SoundController* controller = Live("BackgroundMusicVolume");
    return controller != nullptr ? controller->BackgroundMusicVolume() : 1.0f;
}

// The warning carries the getter's name, so a log line does not tell a read from a write.
void SoundManager::SetBackgroundMusicVolume(float value) {
    if (SoundController* controller = Live("BackgroundMusicVolume"))
        controller->SetBackgroundMusicVolume(value);
}

// 1 is the neutral factor, so a caller that multiplies by the answer is unaffected when no
// controller is live.
float SoundManager::SoundVolume() {
    SoundController* controller = Live("SoundVolume");
    return controller != nullptr ? controller->SoundVolume() : 1.0f;
}

void SoundManager::SetSoundVolume(float value) {
    if (SoundController* controller = Live("SoundVolume")) controller->SetSoundVolume(value);
}

}  // namespace Ondravex::Sounds
