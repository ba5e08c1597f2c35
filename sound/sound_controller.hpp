#pragma once
// The scene's sound service behind SoundManager: it owns the keyed library,
// a fixed round-robin pool of one-shot sources, a growing pool of looped
// sources handed out behind ClipPlayer handles, and the background music on a
// looping source of its own. The first controller of the run stays across
// scene loads when its settings ask for it; a later scene's controller then
// removes itself.
//
// Music choices of ours: a resumed track comes back at the clip volume it was
// started with (a focused track at its focused volume); a music fade cut short
// by a later music call runs its callback at once, so every callback given to
// a music call runs exactly once; an instant play cuts a running fade short
// too, and a cross-fade stops the pending advance until its new track starts.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/delay_player.hpp"
#include "core/sequence_player.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "sound/clip_player.hpp"
#include "sound/sound_settings.hpp"

namespace Ondravex::Sounds {

class SoundController : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -999999991;

    using Callback = std::function<void()>;
    using ClipList = std::vector<engine::Ref<engine::AudioClip>>;
    using ClipSpan = std::span<const engine::Ref<engine::AudioClip>>;

    SoundController() = default;
    // The pools and handles belong to exactly one controller.
    SoundController(const SoundController&) = delete;

    // A scene's "Sound Controller" object with the library's default
    // settings, given before it wakes.
    static SoundController& CreateWithDefaultSettings();

    // Authored.
    engine::Ref<SoundSettings> Settings;
    // The number of one-shot sources.
    int AudioPool = 30;

    // The start-up step: takes over the facade, or removes this controller's
    // object when another controller is live.
    void Awake() override;

    // --- the library; the facade is the only caller ---------------------------
    // An empty key plays nothing silently; an unknown key is logged.
    void Play(std::string_view clipKey, float volume);
    void Play(engine::AudioClip* clip, float volume);
    void Play(ClipSpan clips, float volume);
    // At the volume given: neither ClipVolume nor SoundVolume applies.
    void PlayAt(std::string_view clipKey, engine::Vector3 position, float volume);
    void PlayAt(engine::AudioClip* clip, engine::Vector3 position, float volume);
    void PlayAt(ClipSpan clips, engine::Vector3 position, float volume);
    // Null when nothing can play.
    std::shared_ptr<ClipPlayer> PlayLooped(std::string_view clipKey, float volume,
                                           float fadeDuration);
    std::shared_ptr<ClipPlayer> PlayLooped(engine::AudioClip* clip, float volume,
                                           float fadeDuration);
    std::shared_ptr<ClipPlayer> PlayLooped(ClipSpan clips, float volume, float fadeDuration);
    std::shared_ptr<ClipPlayer> PlayLoopedAt(std::string_view clipKey, engine::Vector3 position,
                                             float volume, float fadeDuration);
    std::shared_ptr<ClipPlayer> PlayLoopedAt(engine::AudioClip* clip, engine::Vector3 position,
                                             float volume, float fadeDuration);
    std::shared_ptr<ClipPlayer> PlayLoopedAt(ClipSpan clips, engine::Vector3 position, float volume,
                                             float fadeDuration);

    // A free looped source, activated; the pool grows when none is free.
    engine::AudioSource& GetLoopedClipSource();
    // Takes the stopped handle's source back into the pool.
    void OnLoopedClipStopped(ClipPlayer& player);

    float SoundVolume() const { return soundVolume_; }
    // Re-scales every live handle's multiplier; their sources follow at their
    // next volume change or fade.
    void SetSoundVolume(float value);

    // --- background music ---------------------------------------------------------
    virtual void RandomizeBackgroundMusic(float fadeDuration, Callback onCompleted);
    virtual void PlayBackgroundMusic(engine::AudioClip* clip, float volume, float fadeDuration,
                                     Callback onCompleted);
    // Every advance and random pick plays this track until it is released.
    void PlayFocusedBackgroundMusic(engine::AudioClip* clip, float volume, float fadeDuration,
                                    Callback onCompleted);
    void ReleaseFocusedBackgroundMusic(float fadeDuration, bool randomizeBackgroundAfter,
                                       Callback onCompleted);
    void PauseBackgroundMusic(float fadeDuration, Callback onCompleted);
    void ResumeBackgroundMusic(float fadeDuration, Callback onCompleted);
    // An empty list lets the settings' tracks apply again; cross-fades over 1 s.
    void OverrideBackgroundMusic(ClipList musics);
    const ClipList& GetBackgroundMusics() const;
    void FadeOutBackgroundMusic(float fadeDuration, Callback onCompleted);
    void FadeInBackgroundMusic(engine::AudioClip* clip, float volume, float fadeDuration,
                               Callback onCompleted);
    // Schedules the next track one length of the current clip from now.
    void DelayLoopBackgroundMusic();
    float BackgroundMusicVolume() const { return backgroundMusicVolume_; }
    void SetBackgroundMusicVolume(float value);

    // --- read-outs -----------------------------------------------------------------
    // The settings in force: the authored record, or the defaults without one.
    const SoundSettings& settings() const;
    // The clips of a key; empty for an unknown key.
    ClipSpan Clips(std::string_view clipKey) const;
    engine::AudioSource* BackgroundMusic() const { return backgroundMusic_.Get(); }
    engine::GameObject* ClipPools() const { return clipPools_.Get(); }
    engine::GameObject* LoopedClipPools() const { return loopedClipPools_.Get(); }
    engine::AudioClip* FocusedBackgroundMusic() const { return lockedBackgroundMusic_.Get(); }
    bool IsBackgroundMusicPaused() const { return backgroundMusicPaused_; }
    bool IsBackgroundMusicFading() const { return backgroundMusicFader_.has_value(); }
    // Handles that have not stopped yet.
    std::size_t ClipPlayerCount() const { return clipPlayers_.size(); }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using ClipMap = std::unordered_map<std::string, ClipList, TextHash, std::equal_to<>>;

    struct LoopedEntry {
        std::shared_ptr<ClipPlayer> player;
        engine::Ref<engine::AudioSource> source;
    };

    void CreatePools();
    void BuildLibrary();
    void AddToLibrary(const std::string& key, ClipList clips);
    // Null (logged for an unknown key) when the key names nothing.
    const ClipList* FindKey(std::string_view clipKey) const;
    static engine::AudioClip* Choose(ClipSpan clips);
    std::shared_ptr<ClipPlayer> StartLooped(engine::AudioClip* clip,
                                            const engine::Vector3* position, float volume,
                                            float fadeDuration);

    // Stops a running music fade without its end step and hands back its
    // caller's callback, for the caller to run once its own state is set.
    Callback TakeBackgroundMusicFade();
    // `then` replaces the end step's callback run: it gets the callback to pass on.
    void FadeOutMusic(float fadeDuration, Callback onCompleted, std::function<void(Callback)> then);
    void AdvanceBackgroundMusic();
    float MusicLevel(float clipVolume) const;

    float backgroundMusicVolume_ = 1;
    float soundVolume_ = 1;
    float lastBackgroundMusicVolume_ = 1;
    ClipList overrideBackgroundMusics_;
    engine::Ref<engine::AudioSource> backgroundMusic_;
    DelayPlayer backgroundMusicPlayer_;
    std::optional<SequencePlayer> backgroundMusicFader_;
    Callback backgroundMusicCallback_;
    engine::Ref<engine::AudioClip> lockedBackgroundMusic_;
    float lockedBackgroundMusicVolume_ = 1;
    bool backgroundMusicPaused_ = false;
    engine::Ref<engine::GameObject> clipPools_;
    engine::Ref<engine::GameObject> loopedClipPools_;
    ClipMap clips_;
    std::unordered_map<const ClipPlayer*, LoopedEntry> clipPlayers_;
    // Stands in for missing settings.
    SoundSettings defaults_;
};

}  // namespace Ondravex::Sounds
