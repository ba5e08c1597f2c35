#pragma once
// The game's one way to make a sound: a static facade over the live sound
// controller. Overloads only fill in defaults and forward. With no live
// controller every call does nothing and logs a warning (looped plays answer
// null, the volume getters 1), except PlayAt with a clip, which needs no
// controller.

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/ref.hpp"
#include "sound/clip_player.hpp"
#include "sound/sound_controller.hpp"

namespace Ondravex::Sounds {

class SoundManager {
public:
    using Callback = std::function<void()>;

    // The controller calls this from its start-up.
    static void SetSingleton(SoundController* controller);

    static void Play(std::string_view clipKey, float volume = 1);
    static void Play(engine::AudioClip* clip, float volume = 1);
    static void PlayAt(std::string_view clipKey, engine::Vector3 position, float volume = 1);
    // Straight to the platform's play-once-at-a-point helper.
    static void PlayAt(engine::AudioClip* clip, engine::Vector3 position, float volume = 1);
    static std::shared_ptr<ClipPlayer> PlayLooped(std::string_view clipKey, float volume = 1,
                                                  float fadeDuration = 0);
    static std::shared_ptr<ClipPlayer> PlayLooped(engine::AudioClip* clip, float volume = 1,
                                                  float fadeDuration = 0);
    static std::shared_ptr<ClipPlayer> PlayLoopedAt(std::string_view clipKey,
                                                    engine::Vector3 position, float volume = 1,
                                                    float fadeDuration = 0);
    static std::shared_ptr<ClipPlayer> PlayLoopedAt(engine::AudioClip* clip,
                                                    engine::Vector3 position, float volume = 1,
                                                    float fadeDuration = 0);

    // A missing fade is the settings' DefaultFadeDuration.
    static void PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume = 1);
    static void PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume,
                                           float fadeDuration, Callback onFadedIn = nullptr);
    // A missing flag is true (cross-fade to a random track).
    static void ReleaseFocusedBackgroundMusic();
    // Only a bool picks this form, so Release(3) is a fade of 3 s.
    template <std::same_as<bool> Flag>
    static void ReleaseFocusedBackgroundMusic(Flag resumeWitnDefaultMusic);
    static void ReleaseFocusedBackgroundMusic(float fadeDuration);
    static void ReleaseFocusedBackgroundMusic(float fadeDuration, bool resumeWitnDefaultMusic,
                                              Callback onFadedOut = nullptr);
    static void PauseBackgroundMusic();
    static void PauseBackgroundMusic(float fadeDuration, Callback onFadedOut = nullptr);
    static void ResumeBackgroundMusic();
    static void ResumeBackgroundMusic(float fadeDuration, Callback onFadedOut = nullptr);
    static void RandomizeBackgroundMusic();
    static void RandomizeBackgroundMusic(float fadeDuration, Callback onFadedIn = nullptr);
    static void OverrideBackgroundMusics(std::vector<engine::Ref<engine::AudioClip>> clips);

    static float BackgroundMusicVolume();
    static void SetBackgroundMusicVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);

    static inline engine::Ref<SoundController> singleton;

private:
    // The live controller; null, with a warning naming the call, when there is none.
    static SoundController* Live(std::string_view operation);
    static void ReleaseWithDefaultFade(bool resumeWitnDefaultMusic);
};

template <std::same_as<bool> Flag>
void SoundManager::ReleaseFocusedBackgroundMusic(Flag resumeWitnDefaultMusic) {
    ReleaseWithDefaultFade(resumeWitnDefaultMusic);
}

}  // namespace Ondravex::Sounds
