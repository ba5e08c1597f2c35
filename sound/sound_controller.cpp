/*
 * Builds the sources and the key-to-clips map on waking, then turns play requests into work on
 * those sources. A keyed call goes through FindKey to a clip list, Choose picks one clip, and the
 * clip overload does the playing. Looped calls meet in StartLooped, which borrows a source, wraps
 * it in a handle and records both in clipPlayers_; the handle's stop callback leads back to
 * OnLoopedClipStopped, which frees the source. Awake has to come first: until the pools exist,
 * pooled one-shots do nothing and looped calls return null.
 */
#include "sound/sound_controller.hpp"

#include <utility>

#include "engine/app/application.hpp"
#include "engine/log/log.hpp"
#include "engine/math/random.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "sound/sound_library.hpp"
#include "sound/sound_manager.hpp"

namespace Ondravex::Sounds {

namespace {

engine::GameObject& CreateChild(const char* name, engine::GameObject& parent) {
    engine::GameObject& child = engine::GameObject::Create(name, &parent);
    child.transform().SetLocalPositionAndRotation(engine::Vector3{}, engine::Quaternion::identity);
    return child;
}

}  // namespace

const SoundSettings& SoundController::settings() const {
    const SoundSettings* authored = Settings.Get();
    return authored != nullptr ? *authored : defaults_;
}

SoundController& SoundController::CreateWithDefaultSettings() {
    engine::GameObject& object = engine::GameObject::Create("Sound Controller");
    // Adding the component to an active object would wake it before Settings is filled in, and
    // Awake reads them for persistence, music and the library.
    object.SetActive(false);
    auto& controller = object.AddComponent<SoundController>();
    controller.Settings = SoundLibrary::Default();
    object.SetActive(true);
    return controller;
}

void SoundController::Awake() {
    if (SoundController* live = SoundManager::singleton.Get(); live != nullptr && live != this) {
        // Leaves before any pool or source is made and before the facade is touched, so the live
        // controller carries on unchanged.
        engine::Destroy(&gameObject());
        return;
    }
    if (Settings.Get() == nullptr)
        engine::Log::Error("SoundController has no Settings; it runs with an empty library", this);
    // Covers the whole object, so the pools created below as its children survive a scene load
    // with it.
    if (settings().Persistent) engine::DontDestroyOnLoad(gameObject());
    SoundManager::SetSingleton(this);

    auto& music = gameObject().AddComponent<engine::AudioSource>();
    music.playOnAwake = false;
    music.loop = true;
    music.SetVolume(1);
    backgroundMusic_ = &music;
    if (settings().PlayBackgroundMusicOnAwake && !settings().BackgroundMusics.empty())
        RandomizeBackgroundMusic(settings().DefaultFadeDuration, nullptr);

    CreatePools();
    BuildLibrary();
}

void SoundController::CreatePools() {
    engine::GameObject& pools = CreateChild("Clip Pools", gameObject());
    clipPools_ = &pools;
    // Sibling order serves as the queue for Play: the first child is the next source to use. An
    // AudioPool of 0 leaves it empty, and Play then returns early.
    for (int i = 0; i < AudioPool; ++i) {
        engine::GameObject& child = CreateChild("Audio Pool", pools);
        auto& source = child.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = false;
        source.SetSpatialBlend(0);
    }
    loopedClipPools_ = &CreateChild("Looped Clip Pools", gameObject());
}

void SoundController::BuildLibrary() {
    const SoundSettings& library = settings();
    // The first entry of a key wins, so order sets priority: single clips, then groups, then the
    // templates in list order. A key in both Clips and a template keeps the clip from Clips and
    // logs the template's.
    for (const SingleClipInfo& info : library.Clips) AddToLibrary(info.Key, {info.Clip});
    for (const MultiClipInfo& info : library.GroupedClips) AddToLibrary(info.Key, info.Clips);
    for (const engine::Ref<SoundTemplate>& ref : library.Templates) {
        const SoundTemplate* block = ref.Get();
        if (block == nullptr) continue;
        for (const SingleClipInfo& info : block->Clips) AddToLibrary(info.Key, {info.Clip});
        for (const MultiClipInfo& info : block->GroupedClips) AddToLibrary(info.Key, info.Clips);
    }
}

void SoundController::AddToLibrary(const std::string& key, ClipList clips) {
    if (clips_.contains(key)) {
        engine::Log::Error("Found sound clip with duplicate key: " + key, this);
        return;
    }
    clips_.emplace(key, std::move(clips));
}

SoundController::ClipSpan SoundController::Clips(std::string_view clipKey) const {
    // Unlike FindKey this stays quiet on an unknown key. The returned span views the stored list,
    // so it must not outlive the controller.
    const auto found = clips_.find(clipKey);
    if (found == clips_.end()) return {};
    return found->second;
}

const SoundController::ClipList* SoundController::FindKey(std::string_view clipKey) const {
    if (clipKey.empty()) return nullptr;
    const auto found = clips_.find(clipKey);
    if (found == clips_.end()) {
        engine::Log::Error("Can't find sound with key : " + std::string(clipKey), this);
        return nullptr;
    }
    return &found->second;
}

engine::AudioClip* SoundController::Choose(ClipSpan clips) {
    if (clips.empty()) return nullptr;
    if (clips.size() == 1) return clips.front().Get();
    return clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]
        .Get();
}

// --- one-shots -------------------------------------------------------------------------

void SoundController::Play(std::string_view clipKey, float volume) {
    if (const ClipList* clips = FindKey(clipKey)) Play(ClipSpan(*clips), volume);
}

void SoundController::Play(ClipSpan clips, float volume) {
    Play(Choose(clips), volume);
}

void SoundController::Play(engine::AudioClip* clip, float volume) {
    engine::GameObject* pools = clipPools_.Get();
    if (clip == nullptr || pools == nullptr || pools->transform().childCount() == 0) return;
    // The least recently used source goes, playing or not: the oldest one-shot is cut off.
    engine::Transform& next = pools->transform().GetChild(0);
    // Moved to the back before use, so with 30 sources the 31st play takes the one used first. A
    // child without a source moves too and can't block the next call.
    next.SetAsLastSibling();
    auto* source = next.gameObject().GetComponent<engine::AudioSource>();
    if (source == nullptr) return;
    source->Stop();
    source->SetClip(clip);
    // Fixed for this play: ClipVolume 0.5, volume 0.8 and sound volume 0.5 give 0.2, and a later
    // SetSoundVolume re-scales only looped handles.
    source->SetVolume(settings().ClipVolume * volume * soundVolume_);
    source->Play();
}

void SoundController::PlayAt(std::string_view clipKey, engine::Vector3 position, float volume) {
    if (const ClipList* clips = FindKey(clipKey)) PlayAt(ClipSpan(*clips), position, volume);
}

void SoundController::PlayAt(ClipSpan clips, engine::Vector3 position, float volume) {
    PlayAt(Choose(clips), position, volume);
}

void SoundController::PlayAt(engine::AudioClip* clip, engine::Vector3 position, float volume) {
    if (clip == nullptr) return;
    engine::AudioSource::PlayClipAtPoint(clip, position, volume);
}

// --- looped sounds ---------------------------------------------------------------------

std::shared_ptr<ClipPlayer> SoundController::PlayLooped(std::string_view clipKey, float volume,
                                                        float fadeDuration) {
    // Tested before the key, so a call outside play doesn't log an unknown key.
    if (!engine::Application::isPlaying()) return nullptr;
    const ClipList* clips = FindKey(clipKey);
    return clips != nullptr ? PlayLooped(ClipSpan(*clips), volume, fadeDuration) : nullptr;
}

std::shared_ptr<ClipPlayer> SoundController::PlayLooped(ClipSpan clips, float volume,
                                                        float fadeDuration) {
    return StartLooped(Choose(clips), nullptr, volume, fadeDuration);
}

std::shared_ptr<ClipPlayer> SoundController::PlayLooped(engine::AudioClip* clip, float volume,
                                                        float fadeDuration) {
    return StartLooped(clip, nullptr, volume, fadeDuration);
}

std::shared_ptr<ClipPlayer> SoundController::PlayLoopedAt(std::string_view clipKey,
                                                          engine::Vector3 position, float volume,
                                                          float fadeDuration) {
    if (!engine::Application::isPlaying()) return nullptr;
    const ClipList* clips = FindKey(clipKey);
    return clips != nullptr ? PlayLoopedAt(ClipSpan(*clips), position, volume, fadeDuration)
                            : nullptr;
}

std::shared_ptr<ClipPlayer> SoundController::PlayLoopedAt(ClipSpan clips, engine::Vector3 position,
                                                          float volume, float fadeDuration) {
    return StartLooped(Choose(clips), &position, volume, fadeDuration);
}

std::shared_ptr<ClipPlayer> SoundController::PlayLoopedAt(engine::AudioClip* clip,
                                                          engine::Vector3 position, float volume,
                                                          float fadeDuration) {
    return StartLooped(clip, &position, volume, fadeDuration);
}

std::shared_ptr<ClipPlayer> SoundController::StartLooped(engine::AudioClip* clip,
                                                         const engine::Vector3* position,
                                                         float volume, float fadeDuration) {
    // The refusals come before a source is taken; one activated without a handle would have
    // nothing to return it to the pool.
    if (!engine::Application::isPlaying() || clip == nullptr || loopedClipPools_.Get() == nullptr)
        return nullptr;
    engine::AudioSource& source = GetLoopedClipSource();
    if (position == nullptr) {
        // Blend and position are set on every start, as a reused source may still be placed for an
        // earlier sound at a point.
        source.SetSpatialBlend(0);
        source.transform().SetLocalPosition(engine::Vector3{});
    } else {
        source.SetSpatialBlend(1);
        source.transform().SetPosition(*position);
    }

    auto player = std::make_shared<ClipPlayer>(source);
    source.SetClip(clip);
    // A new sound starts at the library's level, as a live one is re-levelled
    // when the sound volume changes.
    player->SetVolumeMultiplier(settings().ClipVolume * soundVolume_);
    // Has to follow the multiplier, which is only stored; this call pushes the product to the
    // source. A multiplier of 0.4 and a volume of 0.5 give 0.2.
    player->SetVolume(volume);
    // With a fade it rises from silence.
    if (fadeDuration > 0) source.SetVolume(0);
    player->OnStopped =
        engine::BindToOwner(*this, [this](ClipPlayer& stopped) { OnLoopedClipStopped(stopped); });
    // The source was silenced directly rather than through the handle, so the handle still holds
    // the level this fade rises to. A duration of 0 plays at that level at once.
    player->FadeIn(fadeDuration);
    // The entry shares ownership, so the loop plays on when the caller drops its handle, and the
    // live share keeps the raw-pointer key unique.
    clipPlayers_.emplace(player.get(), LoopedEntry{.player = player, .source = &source});
    return player;
}

engine::AudioSource& SoundController::GetLoopedClipSource() {
    // Needs the pool object to exist; StartLooped checks that first.
    engine::Transform& pool = loopedClipPools_->transform();
    for (int i = 0; i < pool.childCount(); ++i) {
        engine::GameObject& child = pool.GetChild(i).gameObject();
        // Active means in use: OnLoopedClipStopped switches the object off to free it.
        if (child.activeSelf()) continue;
        child.SetActive(true);
        if (auto* source = child.GetComponent<engine::AudioSource>()) return *source;
    }
    engine::GameObject& child = CreateChild("Looped Clip Player", *loopedClipPools_.Get());
    auto& source = child.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.SetVolume(0);
    source.dopplerLevel = 0;
    return source;
}

void SoundController::OnLoopedClipStopped(ClipPlayer& player) {
    const auto found = clipPlayers_.find(&player);
    // A handle that is not in the map is ignored, so its source is given back at most once.
    if (found == clipPlayers_.end()) return;
    if (engine::AudioSource* source = found->second.source.Get()) {
        source->Stop();
        source->gameObject().SetActive(false);
    }
    // The handle may live on in its caller; it has let go of the source.
    clipPlayers_.erase(found);
}

void SoundController::SetSoundVolume(float value) {
    soundVolume_ = value;
    // Only the multiplier changes, so each handle keeps its own volume: ClipVolume 0.5 and a value
    // of 0.4 make it 0.2. Storing it runs no callback, so no entry is erased during the loop.
    for (auto& [key, entry] : clipPlayers_)
        entry.player->SetVolumeMultiplier(settings().ClipVolume * value);
}

}  // namespace Ondravex::Sounds
