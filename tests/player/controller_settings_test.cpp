/*
 * Exercises the player controller's settings in three ways: moving the permission flags into a
 * snapshot and back, copying a whole record, and loading one from JSON. The flag tests share a
 * table that pairs a flag's place in the settings with its place in the snapshot, so one loop can
 * check them all. The loading tests prepare a content folder before calling Load, then judge the
 * outcome by the returned pointer, the values kept and the errors in the engine's log.
 */
#include "player/controller_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::PlayerController::ControllerSettings;
using Ondravex::PlayerController::ControllerSettingsSnapshot;
using Ondravex::PlayerController::ControllerSettingsValues;
using Ondravex::PlayerController::ControllerSetupVisibility;

// Holds pointers to members, so a loop can reach the same flag in any settings object with
// settings.*flag.setting and in any snapshot with snapshot.*flag.snapshot.
struct Flag {
    // Labels failures, but one test also picks out Freeze by this text, so the spelling matters.
    const char* name;
    bool ControllerSettingsValues::*setting;
    bool ControllerSettingsSnapshot::*snapshot;
};

// The loops below see only what is listed here, so a new flag needs a row to be covered by them.
constexpr Flag kFlags[] = {
    {"Freeze", &ControllerSettingsValues::Freeze, &ControllerSettingsSnapshot::Freeze},
    {"CanMove", &ControllerSettingsValues::CanMove, &ControllerSettingsSnapshot::CanMove},
    {"CanSprint", &ControllerSettingsValues::CanSprint, &ControllerSettingsSnapshot::CanSprint},
    {"CanJump", &ControllerSettingsValues::CanJump, &ControllerSettingsSnapshot::CanJump},
    {"FirstPersonLook", &ControllerSettingsValues::FirstPersonLook,
     &ControllerSettingsSnapshot::FirstPersonLook},
    {"ThirdPersonLook", &ControllerSettingsValues::ThirdPersonLook,
     &ControllerSettingsSnapshot::ThirdPersonLook},
    {"CanSwitchPOV", &ControllerSettingsValues::CanSwitchPOV,
     &ControllerSettingsSnapshot::CanSwitchPOV},
    {"UseGravity", &ControllerSettingsValues::UseGravity, &ControllerSettingsSnapshot::UseGravity},
};

class ControllerSettingsTest : public testing_support::EngineTest {};

TEST_F(ControllerSettingsTest, EachFlagGoesIntoItsOwnSnapshotFieldAndBack) {
    for (const Flag& flag : kFlags) {
        SCOPED_TRACE(flag.name);
        ControllerSettings settings;
        // Flipped instead of set to a fixed value, so that it differs from the default whichever
        // way that default goes.
        settings.*flag.setting = !(settings.*flag.setting);
        const ControllerSettingsSnapshot snapshot = settings.GetSnapshot();

        // Starts from the snapshot of untouched settings and changes one field. If CanMove were
        // stored in the field for CanSprint, two fields would differ from this and the comparison
        // would fail.
        ControllerSettingsSnapshot expected = ControllerSettings().GetSnapshot();
        expected.*flag.snapshot = settings.*flag.setting;
        EXPECT_EQ(snapshot, expected);

        ControllerSettings restored;
        restored.ApplySnapshot(snapshot);
        // Checks the other flags too, as restoring one must not disturb its neighbours.
        for (const Flag& other : kFlags)
            EXPECT_EQ(restored.*other.setting, settings.*other.setting) << other.name;
    }
}

TEST_F(ControllerSettingsTest, SnapshotTakenAndAppliedAtOnceChangesNoFlag) {
    // Every flag at the opposite of its default, then every one at its default.
    for (const bool flipped : {true, false}) {
        SCOPED_TRACE(flipped ? "flipped" : "defaults");
        ControllerSettings settings;
        if (flipped)
            for (const Flag& flag : kFlags) settings.*flag.setting = !(settings.*flag.setting);
        // The snapshot is applied to the very object it came from, so the starting values are kept
        // in a separate record to compare against.
        ControllerSettings before;
        before.CopyFrom(settings);

        settings.ApplySnapshot(settings.GetSnapshot());

        for (const Flag& flag : kFlags)
            EXPECT_EQ(settings.*flag.setting, before.*flag.setting) << flag.name;
    }
}

TEST_F(ControllerSettingsTest, UnsetAllIsTheUnrestrictedState) {
    // Each listed field begins at its restricting value, so UnsetAll has to change all of them.
    ControllerSettingsSnapshot snapshot{.Freeze = true,
                                        .CanMove = false,
                                        .CanSprint = false,
                                        .CanJump = false,
                                        .FirstPersonLook = false,
                                        .ThirdPersonLook = false,
                                        .CanSwitchPOV = false,
                                        .UseGravity = false};
    snapshot.UnsetAll();

    ControllerSettings settings;
    // Frozen beforehand, so that the check below shows the snapshot clearing the flag and not a
    // default that was already false.
    settings.Freeze = true;
    settings.ApplySnapshot(snapshot);
    EXPECT_FALSE(settings.Freeze);
    for (const Flag& flag : kFlags) {
        // Freeze is the one flag whose free state is false, so it is checked apart. The
        // std::string makes this a comparison of text; two bare char pointers would be compared by
        // address.
        if (std::string(flag.name) != "Freeze") {
            EXPECT_TRUE(settings.*flag.setting) << flag.name;
        }
    }
}

TEST_F(ControllerSettingsTest, CopyFromTakesEveryValueAndKeepsItsName) {
    // Sets values of several kinds: flags, an enum, numbers, a layer mask and a string. They are
    // chosen to stand out, as with MoveSpeed, which is 4 by default, so a 2.5 in the copy can only
    // have come from here.
    ControllerSettings authored("Authored");
    authored.ThirdPerson = false;
    authored.BodyVisibility = ControllerSetupVisibility::UsedOnly;
    authored.MoveSpeed = 2.5f;
    authored.TerminalVelocity = -30;
    authored.GroundLayers = engine::LayerMask::Of(4);
    authored.JumpSound = "Jump";
    authored.CanSwitchPOV = false;

    ControllerSettings copy("Runtime");
    copy.CopyFrom(authored);

    EXPECT_EQ(copy.name, "Runtime");
    EXPECT_FALSE(copy.ThirdPerson);
    EXPECT_EQ(copy.BodyVisibility, ControllerSetupVisibility::UsedOnly);
    EXPECT_EQ(copy.MoveSpeed, 2.5f);
    EXPECT_EQ(copy.TerminalVelocity, -30);
    EXPECT_EQ(copy.GroundLayers, engine::LayerMask::Of(4));
    EXPECT_EQ(copy.JumpSound, "Jump");
    EXPECT_FALSE(copy.CanSwitchPOV);

    copy.CanMove = false;
    EXPECT_TRUE(authored.CanMove) << "the copy shares nothing with the authored record";
}

TEST_F(ControllerSettingsTest, TheGamesSettingsLoadCleanly) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    // The settings file refers to its input actions by name, and that name is looked up while the
    // settings load, so the actions have to be there first.
    engine::InputActionAsset::LoadAll();
    ControllerSettings* settings = ControllerSettings::Load();
    // Put back before the first ASSERT, which would leave the test on failure and skip anything
    // after it.
    engine::SetContentFolder({});

    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Loading also registers the record under its name, and the lookup must return this same
    // object, not a second one.
    EXPECT_EQ(engine::Assets::Find<ControllerSettings>(settings->name), settings);
    EXPECT_TRUE(settings->FirstPerson);
    EXPECT_TRUE(settings->ThirdPerson);
    EXPECT_TRUE(settings->GroundLayers.Contains(engine::Layers::NameToLayer("Default")));
    EXPECT_FALSE(settings->GroundLayers.Contains(engine::Layers::NameToLayer("Ignore Raycast")));
    ASSERT_TRUE(settings->InputAsset);
    EXPECT_EQ(settings->InputAsset->name, "PlayerActions");
    for (const char* action : {"Move", "Look", "Jump", "Sprint", "SwitchPOV"})
        EXPECT_NE(settings->InputAsset->FindAction(action), nullptr) << action;
    EXPECT_NE(settings->InputAsset->FindControlScheme("KeyboardMouse"), nullptr);
    EXPECT_EQ(settings->LandingSound, "Player_Land");
    EXPECT_EQ(settings->FootstepSound, "Player_Footstep");
}

TEST_F(ControllerSettingsTest, BrokenMembersAreReportedByFileAndMemberAndTheRestLoads) {
    engine::TempContentFolder content;
    // Five members are wrong, each in its own way: a wrong type, a number out of range, an unknown
    // layer, an unknown input set and a misspelled name. SprintSpeed and CanJump are right and
    // must load in spite of them.
    engine::TempContentFolder::Write(content.Folder() / "player/settings.json", R"({
        "Name": "Broken",
        "MoveSpeed": "fast",
        "SprintSpeed": 9,
        "BodyVisibility": 7,
        "GroundLayers": ["Default", "Nowhere"],
        "InputAsset": "Missing",
        "CanJump": false,
        "Jumpsound": "Hop"
    })");

    ControllerSettings* settings = ControllerSettings::Load("player/settings.json");

    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->MoveSpeed, 4) << "a wrong value keeps the default";
    EXPECT_EQ(settings->SprintSpeed, 9);
    EXPECT_EQ(settings->BodyVisibility, ControllerSetupVisibility::ParentOnly);
    // The list is taken entry by entry: "Default" is layer 0 and stays, while "Nowhere" is dropped
    // without spoiling the rest.
    EXPECT_EQ(settings->GroundLayers, engine::LayerMask::Of(0));
    EXPECT_FALSE(settings->CanJump);
    // Member names must match in case as well, so "Jumpsound" counts as unknown and leaves
    // JumpSound alone.
    EXPECT_EQ(settings->JumpSound, "");
    EXPECT_FALSE(settings->InputAsset);
    const auto errors = log.Messages(engine::LogLevel::Error);
    // Compares the full list, so the number and order of messages count too. The order is the
    // loader's and not the file's: InputAsset comes before MoveSpeed here. The position in
    // /GroundLayers/1 counts from 0 and so means the second entry.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "player/settings.json: /BodyVisibility: expected 0, 1 or 2, found 7",
                          "player/settings.json: /InputAsset: no input action set is named "
                          "\"Missing\"",
                          "player/settings.json: /MoveSpeed: expected a number, found a string",
                          "player/settings.json: /GroundLayers/1: no layer is named \"Nowhere\"",
                          "player/settings.json: /Jumpsound: unknown member"}));
}

TEST_F(ControllerSettingsTest, AFileWithoutANameOrWithATakenNameGivesNoSettings) {
    engine::TempContentFolder content;
    engine::TempContentFolder::Write(content.Folder() / "nameless.json", R"({"MoveSpeed": 3})");
    engine::TempContentFolder::Write(content.Folder() / "named.json", R"({"Name": "Same"})");

    // Without a name nothing is created, even though MoveSpeed is valid. This gives the first of
    // the two errors.
    EXPECT_EQ(ControllerSettings::Load("nameless.json"), nullptr);
    ASSERT_NE(ControllerSettings::Load("named.json"), nullptr);
    // The same file loaded a moment ago, but now the name "Same" belongs to that first record, so
    // the second load is refused and logs the other error.
    EXPECT_EQ(ControllerSettings::Load("named.json"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
