#pragma once
// The sound library as authored: clips and groups by key, included templates,
// the volume factors, the default fade and the music and persistence switches.
// A sound controller reads it once, when it starts.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/object/ref.hpp"
#include "sound/multi_clip_info.hpp"
#include "sound/single_clip_info.hpp"
#include "sound/sound_template.hpp"

namespace Ondravex::Sounds {

class SoundSettings : public engine::Asset {
public:
    SoundSettings() = default;
    explicit SoundSettings(std::string settingsName) : Asset(std::move(settingsName)) {}

    std::vector<engine::Ref<engine::AudioClip>> BackgroundMusics;
    std::vector<SingleClipInfo> Clips;
    std::vector<MultiClipInfo> GroupedClips;
    // Their entries join the library after the settings' own.
    std::vector<engine::Ref<SoundTemplate>> Templates;
    float BackgroundMusicVolume = 1;
    // Factor on every clip played through the controller's own sources.
    float ClipVolume = 1;
    // Seconds; the fade of every facade call that gives none.
    float DefaultFadeDuration = 1;
    bool PlayBackgroundMusicOnAwake = true;
    // Keeps the controller, and with it the music, across scene loads.
    bool Persistent = true;
};

// The ready-made record type new settings are authored as.
class OXSoundSettings : public SoundSettings {
public:
    static constexpr const char* kDefaultName = "New Sound Settings";

    OXSoundSettings() : SoundSettings(kDefaultName) {}
    explicit OXSoundSettings(std::string settingsName) : SoundSettings(std::move(settingsName)) {}
};

}  // namespace Ondravex::Sounds
