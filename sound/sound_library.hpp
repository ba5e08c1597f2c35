#pragma once
// Reads the sound library from content: the audio clips (names and lengths),
// the templates and the settings record, all registered as assets. A broken
// entry is logged with its file and member and skipped; the rest loads.
//
//   {"AudioClips": [{"Name": "ui_click", "Length": 0.12}, ...],
//    "Templates":  [{"Name": "UI Sounds",
//                    "Clips": [{"Key": "Click", "Clip": "ui_click"}],
//                    "GroupedClips": [{"Key": "Player_Footstep", "Clips": ["step_1", "step_2"]}]}],
//    "Settings":   {"Name": "Sound Settings", "BackgroundMusics": ["music_harbour"],
//                   "Clips": [...], "GroupedClips": [...], "Templates": ["UI Sounds"],
//                   "BackgroundMusicVolume": 1, "ClipVolume": 1, "DefaultFadeDuration": 1,
//                   "PlayBackgroundMusicOnAwake": true, "Persistent": true}}
//
// Clips are referred to by name; the values of the settings that a file leaves
// out keep their defaults.

#include <filesystem>
#include <string_view>

#include "sound/sound_settings.hpp"

namespace Ondravex::Sounds {

class SoundLibrary {
public:
    static constexpr std::string_view kDefaultFile = "sounds/library.json";
    static constexpr std::string_view kDefaultSettings = "Sound Settings";

    // The settings record the file builds; null when the file cannot be read
    // or holds no usable settings.
    static SoundSettings* Load(const std::filesystem::path& relativePath = kDefaultFile);
    // The default settings record: the library is content read once per
    // process, and later scenes reuse its assets.
    static SoundSettings* Default();
};

}  // namespace Ondravex::Sounds
