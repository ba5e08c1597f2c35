/*
 * Loads sound libraries from JSON and checks the assets that result together with the errors
 * logged on the way. One test reads the content folder the build names, hands the loaded settings
 * to a live controller and looks up a list of keys there. The others write small libraries into a
 * temporary folder, one with broken entries among good ones and one that breaks off mid-array. The
 * content folder is global state, so it has to be in place before a load.
 */
#include "sound/sound_library.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "sound/sound_controller.hpp"
#include "sound_test.hpp"

namespace {

using engine::AudioClip;
using engine::LogLevel;
using Ondravex::Sounds::SoundController;
using Ondravex::Sounds::SoundLibrary;
using Ondravex::Sounds::SoundSettings;
using Ondravex::Sounds::SoundTemplate;

class SoundLibraryTest : public sound_testing::SoundTest {
protected:
    // The folder a test sets outlives its body, so the reset sits in the destructor, where it also
    // runs after a failed ASSERT has left the body early.
    ~SoundLibraryTest() override { engine::SetContentFolder({}); }
};

TEST_F(SoundLibraryTest, TheShippedLibraryHasEveryKeyTheGamePlays) {
    // Written out by hand: a key the game starts to play is covered once it is added here.
    const char* const keys[] = {
        "Click",
        "Menu_Open",
        "Menu_Close",
        "Alert_Success",
        "Alert_Info",
        "Alert_Warning",
        "Alert_Error",
        "Money_Collect",
        "Pearl_Collect",
        "Fuel_Collect",
        "XP_Collect",
        "Encyclopedia_Open",
        "Encyclopedia_Close",
        "Encyclopedia_SwitchPage",
        "Player_Footstep",
        "Player_Land",
        "Door_Open",
        "Door_Close",
        "Gun_Shoot",
        "Gun_Reload_1",
        "Gun_Reload_2",
        "Fishing_Throw",
        "Fishing_Floater_Land",
        "Fishing_Pull",
        "Fishing_Pull_Fish_Swim",
        "Fishing_Catch",
        "Aquarium_Add_Fish",
        "Ship_Idle",
        "Ship_Forward",
    };
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    SoundSettings* settings = SoundLibrary::Load();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->name, SoundLibrary::kDefaultSettings);
    EXPECT_EQ(engine::Assets::Find<SoundSettings>(SoundLibrary::kDefaultSettings), settings);
    EXPECT_TRUE(settings->Persistent);
    ASSERT_FALSE(settings->BackgroundMusics.empty());
    for (const auto& music : settings->BackgroundMusics) {
        ASSERT_NE(music.Get(), nullptr);
        EXPECT_GT(music->length, 60.0f) << music->name;
    }

    const SoundController& controller = MakeController(*settings);
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // A key yields a list because a grouped entry holds several clips. A failed ASSERT below
        // ends the whole test, so the trace names the first bad key.
        const auto clips = controller.Clips(key);
        ASSERT_FALSE(clips.empty());
        for (const auto& clip : clips) {
            ASSERT_NE(clip.Get(), nullptr);
            EXPECT_GT(clip->length, 0.0f);
        }
    }
    // The counts span the load, the controller's start-up and the lookups above, since the log is
    // not cleared in between.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no broken entry and no duplicate key";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SoundLibraryTest, ABrokenEntryIsReportedByFileAndMemberAndTheRestLoads) {
    engine::TempContentFolder folder;
    engine::TempContentFolder::Write(folder.Folder() / "sounds/library.json", R"({
      "AudioClips": [
        {"Name": "click", "Length": 0.1},
        {"Name": "silent", "Length": 0},
        {"Name": "nameless"},
        {"Name": "click", "Length": 0.2},
        {"Name": "step_1", "Length": 0.3},
        {"Name": "theme", "Length": 90}
      ],
      "Templates": [
        {"Name": "UI", "Clips": [{"Key": "Menu_Open", "Clip": "whoosh"}, {"Key": "Click", "Clip": "click"}]}
      ],
      "Settings": {
        "BackgroundMusics": ["theme", "lost_theme"],
        "Clips": [{"Key": "", "Clip": "click"}, {"Key": "Door_Open", "Clip": 3}],
        "GroupedClips": [
          {"Key": "Player_Footstep", "Clips": ["step_1", "step_2"]},
          {"Key": "Player_Land", "Clips": ["step_1"]}
        ],
        "Templates": ["UI", "Player"],
        "ClipVolume": 1.5,
        "DefaultFadeDuration": 0.5,
        "Persistent": "yes"
      }
    })");
    SoundSettings* settings = SoundLibrary::Load();
    ASSERT_NE(settings, nullptr);
    // Compared as an ordered list, so the problems must come in the order of the text. Indices are
    // positions in the source array with rejected entries counted: the second "click" is entry 3
    // although entries 1 and 2 were already refused.
    const std::pair<std::string, std::string> reported[] = {
        {"/AudioClips/1/Length", "a clip needs a length above 0 s"},
        {"/AudioClips/2/Length", "missing required member"},
        {"/AudioClips/3/Name", "a clip named \"click\" is already loaded"},
        {"/Templates/0/Clips/0/Clip", "no clip is named \"whoosh\""},
        {"/Settings/BackgroundMusics/1", "no clip is named \"lost_theme\""},
        {"/Settings/Clips/0/Key", "an empty key can never be played"},
        {"/Settings/Clips/1/Clip", "expected a string, found a number"},
        {"/Settings/GroupedClips/0/Clips/1", "no clip is named \"step_2\""},
        {"/Settings/Templates/1", "no sound template is named \"Player\""},
        {"/Settings/ClipVolume", "expected a value from 0 to 1, found 1.5"},
        {"/Settings/Persistent", "expected a boolean, found a string"},
    };
    std::vector<std::string> expected;
    for (const auto& [member, problem] : reported)
        expected.push_back(fmt::format("sounds/library.json: {}: {}", member, problem));
    EXPECT_EQ(log.Messages(LogLevel::Error), expected);

    EXPECT_EQ(settings->name, SoundLibrary::kDefaultSettings);
    ASSERT_EQ(settings->BackgroundMusics.size(), 1u);
    EXPECT_EQ(settings->BackgroundMusics[0]->name, "theme");
    EXPECT_TRUE(settings->Clips.empty());
    // One unknown clip drops its whole group: Player_Footstep goes although step_1 exists, while
    // Player_Land, using the same step_1, stays.
    ASSERT_EQ(settings->GroupedClips.size(), 1u);
    EXPECT_EQ(settings->GroupedClips[0].Key, "Player_Land");
    ASSERT_EQ(settings->Templates.size(), 1u);
    const SoundTemplate& block = *settings->Templates[0];
    // A template is kept with what remains of it: Menu_Open is lost with its unknown clip, Click
    // stays.
    ASSERT_EQ(block.Clips.size(), 1u);
    EXPECT_EQ(block.Clips[0].Key, "Click");
    // On a duplicate name the first entry wins, so the length is 0.1 and not 0.2.
    EXPECT_FLOAT_EQ(engine::Assets::Find<AudioClip>("click")->length, 0.1f);
    EXPECT_EQ(settings->ClipVolume, 1.0f);
    EXPECT_EQ(settings->DefaultFadeDuration, 0.5f);
    EXPECT_TRUE(settings->Persistent);
}

TEST_F(SoundLibraryTest, AFileThatCannotBeReadLoadsNothing) {
    engine::TempContentFolder folder;
    engine::TempContentFolder::Write(folder.Folder() / "sounds/broken.json", "{\"AudioClips\": [");
    EXPECT_EQ(SoundLibrary::Load(), nullptr);
    EXPECT_EQ(SoundLibrary::Load("sounds/broken.json"), nullptr);
    // One error per load: the default path finds no file in this folder, the second finds an array
    // that never closes.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(engine::Assets::All<SoundSettings>().empty());
}

}  // namespace
