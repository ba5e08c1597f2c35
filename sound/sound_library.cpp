/*
 * Turns one content file into registered assets in three passes: clips, then templates, then the
 * settings record. The order matters, because each pass looks names up in engine::Assets and so
 * finds what the earlier passes, or earlier files, have added. Small helpers read the shapes that
 * templates and settings share, and report a bad entry through its ContentReader before going on
 * to the next. Load runs the passes, and Default puts a lookup in front of Load.
 */
#include "sound/sound_library.hpp"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_reader.hpp"
#include "engine/audio/audio_clip.hpp"

namespace Ondravex::Sounds {

namespace {

using engine::ContentReader;

void ReadAudioClips(ContentReader& root) {
    for (ContentReader entry : root.Array("AudioClips")) {
        auto name = entry.Required<std::string>("Name");
        const auto length = entry.Required<float>("Length");
        if (!entry.Ok()) continue;
        if (name.empty()) {
            entry.Fail("Name", "a clip needs a name");
            continue;
        }
        // The negated comparison refuses NaN along with zero and negative lengths.
        if (!(length > 0)) {
            entry.Fail("Length", "a clip needs a length above 0 s");
            continue;
        }
        // Clips are registered as the loop goes, so this catches a name repeated within the file
        // as well as one loaded before; the first holder of the name stays.
        if (engine::Assets::Find<engine::AudioClip>(name) != nullptr) {
            entry.Fail("Name", fmt::format("a clip named \"{}\" is already loaded", name));
            continue;
        }
        engine::Assets::Add(std::make_unique<engine::AudioClip>(std::move(name), length));
    }
}

// `member` of the reader names a clip; "" means the reader's own value does.
engine::AudioClip* ClipNamed(ContentReader& reader, std::string_view member) {
    const auto name =
        member.empty() ? reader.As<std::string>() : reader.Required<std::string>(member);
    if (!reader.Ok()) return nullptr;
    engine::AudioClip* clip = engine::Assets::Find<engine::AudioClip>(name);
    if (clip == nullptr) reader.Fail(member, fmt::format("no clip is named \"{}\"", name));
    return clip;
}

// False, reported, for a key that could never be played.
bool ReadKey(ContentReader& entry, std::string& key) {
    // The key may be written even when the answer is false, so callers skip the entry without
    // using it.
    key = entry.Required<std::string>("Key");
    if (!entry.Ok()) return false;
    if (key.empty()) {
        entry.Fail("Key", "an empty key can never be played");
        return false;
    }
    return true;
}

// Keeps the authored order and repeats, and leaves out names that match no clip, so the result can
// be shorter than the list. ReadEntries drops a group for that, while ReadSettings keeps the
// remaining music: one unknown name among three leaves two tracks.
std::vector<engine::Ref<engine::AudioClip>> ReadClipList(ContentReader& owner,
                                                         std::string_view member) {
    std::vector<engine::Ref<engine::AudioClip>> clips;
    for (ContentReader name : owner.Array(member))
        if (engine::AudioClip* clip = ClipNamed(name, "")) clips.emplace_back(clip);
    return clips;
}

void ReadEntries(ContentReader& owner, std::vector<SingleClipInfo>& single,
                 std::vector<MultiClipInfo>& grouped) {
    if (owner.Has("Clips")) {
        for (ContentReader entry : owner.Array("Clips")) {
            std::string key;
            if (!ReadKey(entry, key)) continue;
            engine::AudioClip* clip = ClipNamed(entry, "Clip");
            if (clip == nullptr) continue;
            single.push_back({.Key = std::move(key), .Clip = clip});
        }
    }
    if (owner.Has("GroupedClips")) {
        for (ContentReader entry : owner.Array("GroupedClips")) {
            std::string key;
            if (!ReadKey(entry, key)) continue;
            auto clips = ReadClipList(entry, "Clips");
            // A group with a clip missing would sound different from what was authored.
            if (!entry.Ok()) continue;
            grouped.push_back({.Key = std::move(key), .Clips = std::move(clips)});
        }
    }
}

void ReadTemplates(ContentReader& root) {
    if (!root.Has("Templates")) return;
    for (ContentReader entry : root.Array("Templates")) {
        auto name = entry.Required<std::string>("Name");
        if (!entry.Ok()) continue;
        if (engine::Assets::Find<SoundTemplate>(name) != nullptr) {
            entry.Fail("Name",
                       fmt::format("a sound template named \"{}\" is already loaded", name));
            continue;
        }
        auto block = std::make_unique<OXSoundTemplate>(std::move(name));
        // A broken entry drops out by itself here; the template is still registered with those
        // that were read.
        ReadEntries(entry, block->Clips, block->GroupedClips);
        engine::Assets::Add(std::move(block));
    }
}

// An out-of-range value is reported and leaves the default in place.
void ReadFactor(ContentReader& settings, std::string_view member, float& value, float low,
                float high) {
    // The default doubles as the fallback, so an absent member passes the range check unchanged.
    // Both bounds are allowed: for 0 to 1, a 1 is taken, while 1.5 is reported.
    const float read = settings.Optional<float>(member, value);
    if (read < low || read > high) {
        settings.Fail(member,
                      fmt::format("expected a value from {} to {}, found {}", low, high, read));
        return;
    }
    value = read;
}

SoundSettings* ReadSettings(ContentReader& root) {
    ContentReader settings = root.Child("Settings");
    if (!settings.Ok()) return nullptr;
    auto name = settings.Optional<std::string>("Name", std::string(SoundLibrary::kDefaultSettings));
    // A second load of the same settings ends here with null instead of the existing record, which
    // is why Default looks before it loads.
    if (engine::Assets::Find<SoundSettings>(name) != nullptr) {
        settings.Fail("Name", fmt::format("sound settings named \"{}\" are already loaded", name));
        return nullptr;
    }
    auto record = std::make_unique<OXSoundSettings>(std::move(name));
    if (settings.Has("BackgroundMusics"))
        record->BackgroundMusics = ReadClipList(settings, "BackgroundMusics");
    ReadEntries(settings, record->Clips, record->GroupedClips);
    if (settings.Has("Templates")) {
        for (ContentReader entry : settings.Array("Templates")) {
            const auto templateName = entry.As<std::string>();
            if (!entry.Ok()) continue;
            SoundTemplate* block = engine::Assets::Find<SoundTemplate>(templateName);
            if (block == nullptr) {
                entry.Fail("", fmt::format("no sound template is named \"{}\"", templateName));
                continue;
            }
            record->Templates.emplace_back(block);
        }
    }
    ReadFactor(settings, "BackgroundMusicVolume", record->BackgroundMusicVolume, 0, 1);
    ReadFactor(settings, "ClipVolume", record->ClipVolume, 0, 1);
    ReadFactor(settings, "DefaultFadeDuration", record->DefaultFadeDuration, 0, 3600);
    record->PlayBackgroundMusicOnAwake =
        settings.Optional<bool>("PlayBackgroundMusicOnAwake", record->PlayBackgroundMusicOnAwake);
    record->Persistent = settings.Optional<bool>("Persistent", record->Persistent);
    // Ownership passes to the asset registry; the caller gets a pointer it must not delete.
    return engine::Assets::Add(std::move(record));
}

}  // namespace

// A null answer does not undo the earlier passes: clips and templates that were read stay
// registered even if the settings are refused.
SoundSettings* SoundLibrary::Load(const std::filesystem::path& relativePath) {
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    if (!file) return nullptr;
    ContentReader root = file->Reader();
    ReadAudioClips(root);
    ReadTemplates(root);
    return ReadSettings(root);
}

SoundSettings* SoundLibrary::Default() {
    // The lookup goes by kDefaultSettings, so the default file's record is found again only if it
    // bears that name, which it also gets when the file leaves Name out.
    if (auto* loaded = engine::Assets::Find<SoundSettings>(kDefaultSettings)) return loaded;
    return Load();
}

}  // namespace Ondravex::Sounds
