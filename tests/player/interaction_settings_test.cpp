/*
 * Checks how interaction settings are read, once from the game's own content and once from small
 * JSON files written into a temporary folder. The settings refer to input actions and sprites by
 * name, so those assets have to be loaded before the settings can resolve them. Loaded bindings
 * and icons are then compared with the expected ones in order, and faults are read back from the
 * engine log. A faulty entry costs only itself, while an unknown set of input actions costs the
 * whole file.
 */
#include "player/interaction/interaction_settings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/assets/temp_content_folder.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/ui/sprite.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::LogLevel;
using Ondravex::Interactable::Interaction;
using Ondravex::Interactable::InteractionSettings;

// The content folder is set through a free function, so it would carry over into the next test;
// the destructor resets it even when an ASSERT has left the test body early.
class InteractionSettingsTest : public testing_support::EngineTest {
protected:
    ~InteractionSettingsTest() override { engine::SetContentFolder({}); }
};

TEST_F(InteractionSettingsTest, TheGameContentConfiguresEveryBindingAndIcon) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    // Runs after the folder is set, because the settings and the input actions looked up below are
    // loaded by nothing else in this test.
    engine::StartupHooks::Run(engine::StartupPhase::BeforeSplashScreen);
    const InteractionSettings* settings = InteractionSettings::Default();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(settings->ButtonStyle, Interaction::InteractButtonStyle::Icon);
    EXPECT_EQ(settings->LabelFormat, "Label (InputKey)");

    struct Binding {
        const char* key;
        const char* label;
        engine::InputActionType type;
        bool icon;
    };
    // Listed in the order the content must have, since the loop compares by index. The label
    // differs from the key only for the two mouse buttons: LMouse is shown as LMB.
    const Binding bindings[] = {
        {"F", "F", engine::InputActionType::Button, false},
        {"E", "E", engine::InputActionType::Button, false},
        {"Q", "Q", engine::InputActionType::Button, false},
        {"R", "R", engine::InputActionType::Button, false},
        {"T", "T", engine::InputActionType::Button, false},
        {"LMouse", "LMB", engine::InputActionType::Button, true},
        {"RMouse", "RMB", engine::InputActionType::Button, true},
        {"Scroll", "Scroll", engine::InputActionType::PassThrough, true},
    };
    // Stops on a different count, which keeps the loop from indexing past the end of the loaded
    // bindings.
    ASSERT_EQ(settings->Bindings.size(), std::size(bindings));
    const auto* actions = engine::Assets::Find<engine::InputActionAsset>("InteractionActions");
    ASSERT_NE(actions, nullptr);
    for (std::size_t i = 0; i < std::size(bindings); ++i) {
        const Binding& expected = bindings[i];
        const Interaction::BindingKeys& binding = settings->Bindings[i];
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(binding.BindingKey, expected.key);
        EXPECT_EQ(binding.Label, expected.label);
        // Fatal, because the type check below dereferences the input.
        ASSERT_TRUE(binding.Input);
        // Compares pointers: the binding must refer to the loaded asset's own action, for F the
        // one at Interaction/F, and not to an equal copy.
        EXPECT_EQ(binding.Input.Get(),
                  actions->FindAction(std::string("Interaction/") + expected.key));
        EXPECT_EQ(binding.Input->type(), expected.type);
        EXPECT_EQ(static_cast<bool>(binding.Icon), expected.icon);
    }

    std::vector<std::string> keys;
    for (const Interaction::DefaultIcon& icon : settings->Icons) {
        keys.push_back(icon.Key);
        EXPECT_TRUE(icon.Icon) << icon.Key;
    }
    // Comparing the whole list also catches a repeated, extra or reordered key.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Default", "Pickup", "Place_Decoration", "Move_Decoration",
                        "Destroy_Decoration", "Cancel", "Fishing_Throw", "Fishing_Bait", "Throw",
                        "MoveFishToChest", "Dialogue", "Vehicle_Ride", "Vehicle_Leave"}));
}

TEST_F(InteractionSettingsTest, FaultsAreReportedByMemberAndTheRestLoads) {
    engine::TempContentFolder content;
    // Only F and G exist here, so Keys/H below cannot resolve. The settings find the asset by its
    // name, Keys, and not by the file name.
    engine::TempContentFolder::Write(content.Folder() / "input" / "actions.json", R"({
        "name": "Keys",
        "maps": [{"name": "Keys", "actions": [
            {"name": "F", "type": "Button", "bindings": [{"path": "<Keyboard>/f"}]},
            {"name": "G", "type": "Button", "bindings": [{"path": "<Keyboard>/g"}]}]}]})");
    // Bindings 1 to 3 each have one fault that makes them unusable, and binding 4 has only a
    // member too many. Key_F is listed under Sprites and resolves; Key_G and Nothing are not
    // listed and do not.
    engine::TempContentFolder::Write(content.Folder() / "interaction" / "interaction.json", R"({
        "Actions": "Keys",
        "ButtonStyle": "Big",
        "Sprites": ["Key_F"],
        "Bindings": [
            {"BindingKey": "F", "Input": "Keys/F", "Label": "F", "Icon": "Key_F"},
            {"BindingKey": "F", "Input": "Keys/G", "Label": "G"},
            {"BindingKey": "H", "Input": "Keys/H", "Label": "H"},
            {"BindingKey": "G", "Input": "Keys/G", "Label": "G", "Icon": "Key_G"},
            {"BindingKey": "J", "Input": "Keys/G", "Label": "J", "Colour": "red"}
        ],
        "Icons": [{"Key": "Pickup", "Icon": "Key_F"}, {"Key": "Cancel", "Icon": "Nothing"}],
        "Extra": 1})");
    ASSERT_NE(engine::InputActionAsset::Load("input/actions.json"), nullptr);
    const InteractionSettings* settings = InteractionSettings::Load();
    ASSERT_NE(settings, nullptr);
    const std::string file = "interaction/interaction.json: ";
    // The order counts too: members are reported as they are checked, with the unknown top-level
    // member last. Indices in the paths start at zero.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  file + "/ButtonStyle: expected \"Icon\" or \"InputKey\", found \"Big\"",
                  file + "/Bindings/1/BindingKey: the binding \"F\" is listed twice",
                  file + "/Bindings/2/Input: the input actions \"Keys\" have no action \"Keys/H\"",
                  file + "/Bindings/3/Icon: no sprite is named \"Key_G\"",
                  file + "/Bindings/4/Colour: unknown member",
                  file + "/Icons/1/Icon: no sprite is named \"Nothing\"",
                  file + "/Icons: the icon table needs an entry \"Default\"",
                  file + "/Extra: unknown member"}));
    // Of the five bindings, 0 and 4 remain. An unknown member is reported but does not drop its
    // entry, so J is kept.
    ASSERT_EQ(settings->Bindings.size(), 2u);
    EXPECT_EQ(settings->Bindings[0].BindingKey, "F");
    EXPECT_EQ(settings->Bindings[0].Icon.Get(), engine::Assets::Find<engine::Sprite>("Key_F"));
    EXPECT_EQ(settings->Bindings[1].BindingKey, "J");
    // Cancel is dropped for its sprite. The absent Default entry is an error too, yet the settings
    // are still returned.
    ASSERT_EQ(settings->Icons.size(), 1u);
    EXPECT_EQ(settings->Icons[0].Key, "Pickup");

    // Without its input actions the file gives nothing.
    log.Clear();
    engine::TempContentFolder::Write(content.Folder() / "interaction" / "other.json",
                                     R"({"Name": "Other", "Actions": "Missing"})");
    // Loading ends at the unknown actions: one error is logged, and the absent Bindings and Icons
    // are not reported as well.
    EXPECT_EQ(InteractionSettings::Load("interaction/other.json"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "interaction/other.json: /Actions: no input actions are named \"Missing\""});
}

}  // namespace
