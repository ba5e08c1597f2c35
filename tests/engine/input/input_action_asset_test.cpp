/*
 * Loads input actions from JSON and checks them both as objects and as working input. ReadText
 * parses text written in the test, while the other tests point the content folder at real or
 * temporary files and load through the startup hooks or InputActionAsset::LoadAll. Faults are
 * compared as exact log messages made of the file, the place in it and the problem. A faulty part
 * is dropped or ignored and the rest still loads, but a file without a name gives no asset.
 */
#include "engine/input/input_action_asset.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../assets/temp_content_folder.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/input/input.hpp"
#include "input_fixture.hpp"

namespace engine {
namespace {

using Messages = std::vector<std::string>;

// The file name given to Parse is the prefix of every message the tests expect. Text that can't be
// parsed fails the test and gives null, so the empty optional is not dereferenced.
std::unique_ptr<InputActionAsset> ReadText(std::string_view text) {
    const std::optional<ContentFile> file = ContentFile::Parse(text, "input/broken.json");
    EXPECT_TRUE(file);
    return file ? InputActionAsset::Read(*file) : nullptr;
}

class InputActionAssetTest : public InputTest {
protected:
    // A content folder set by one test would otherwise still be in force for the next one in the
    // same process.
    ~InputActionAssetTest() override { SetContentFolder({}); }
};

TEST_F(InputActionAssetTest, PlayerActionsAreLoadedAtStartUp) {
    SetContentFolder(GORLANVEIL_CONTENT_DIR);
    // The test never calls LoadAll itself; finding the asset below shows that this startup phase
    // loads it.
    StartupHooks::Run(StartupPhase::BeforeSplashScreen);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto* actions = Assets::Find<InputActionAsset>("PlayerActions");
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->controlSchemes().size(), 1u);
    EXPECT_EQ(actions->controlSchemes()[0].name, "KeyboardMouse");
    EXPECT_EQ(actions->controlSchemes()[0].devices,
              (std::vector<InputDevice>{InputDevice::Keyboard, InputDevice::Mouse}));
    InputActionMap* player = actions->FindActionMap("Player");
    ASSERT_NE(player, nullptr);
    // Actions report nothing while disabled, so without this every case below would read zero.
    player->Enable();

    struct Case {
        const char* action;
        InputActionType type;
        std::function<void(ScriptedInput&)> actuate;
        const char* value;
    };
    // Each case plays one binding and gives the value as ShowValue prints it. W and D together
    // give (1, 1), scaled to length 1: 1 / 1.414 = 0.707 for each part. Look moves the pointer
    // relative to where it is, so the delta is (-2, 7) from any starting point. Move and SwitchPOV
    // appear twice to reach their alternative keys.
    const Case cases[] = {
        {"Move", InputActionType::Value,
         [](ScriptedInput& in) {
             in.Hold(KeyCode::W, 1);
             in.Hold(KeyCode::D, 1);
         },
         "(0.707, 0.707)"},
        {"Move", InputActionType::Value, [](ScriptedInput& in) { in.Hold(KeyCode::LeftArrow, 1); },
         "(-1, 0)"},
        {"Look", InputActionType::PassThrough,
         [](ScriptedInput& in) { in.MovePointer(Input::mousePosition() + Vector2(-2, 7)); },
         "(-2, 7)"},
        {"Jump", InputActionType::Value, [](ScriptedInput& in) { in.Hold(KeyCode::Space, 1); },
         "1"},
        {"Sprint", InputActionType::Value,
         [](ScriptedInput& in) { in.Hold(KeyCode::LeftShift, 1); }, "1"},
        {"SwitchPOV", InputActionType::Button, [](ScriptedInput& in) { in.Hold(KeyCode::V, 1); },
         "1"},
        {"SwitchPOV", InputActionType::Button, [](ScriptedInput& in) { in.Hold(KeyCode::Tab, 1); },
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.value);
        InputAction* action = player->FindAction(c.action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->type(), c.type);
        c.actuate(input);
        RunFrames(1);
        // Every action is read as a Vector2, even one that gives a single number; that number
        // arrives in x, and ShowValue then prints x alone.
        EXPECT_EQ(ShowValue(action->ReadValue<Vector2>(),
                            action->expectedControlType() == InputControlType::Vector2),
                  c.value);
        // Lets the held keys come up and the value return to rest, so that nothing carries over
        // into the next case.
        RunFrames(2);
    }
}

TEST_F(InputActionAssetTest, FaultsAreReportedByMemberAndTheRestLoads) {
    // Each fault stands beside parts that are well formed, so the test shows both what is reported
    // and what survives it.
    const auto broken = ReadText(R"({
      "name": "Broken",
      "controlSchemes": [
        { "name": "KeyboardMouse", "devices": ["Keyboard", "Mouse", "Joystick"] },
        { "name": "KeyboardMouse", "devices": ["Keyboard"] }
      ],
      "maps": [
        { "name": "Player", "actions": [
          { "name": "Move", "type": "Value", "controlType": "Vector2", "bindings": [
            { "composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s",
              "left": "<Keyboard>/a", "right": "<Keyboard>/d", "groups": "KeyboardMouse;Gamepad" },
            { "composite": "2DVector", "up": "<Keyboard>/upArrow", "down": "<Keyboard>/downArrow",
              "left": "<Keyboard>/leftArrow" },
            { "path": "<Keyboard>/w" },
            { "path": "<Mouse>/delta", "composite": "2DVector" },
            { "path": "<Mouse>/delta", "group": "KeyboardMouse" }
          ] },
          { "name": "Jump", "type": "Buton" },
          { "name": "Look", "type": "PassThrough", "controlType": "Vector3" },
          { "name": "Move", "type": "Button" },
          { "name": "Fire", "type": "Button", "bindings": [ { "path": "<Mouse>/leftButtn" } ] }
        ] },
        { "name": "Player", "actions": [] }
      ]
    })");
    ASSERT_NE(broken, nullptr);
    Messages expected;
    // The whole list is compared, so the order and the number of messages count as well; they
    // follow the order of the text. Indices start at zero: /maps/0/actions/4 is the fifth action,
    // Fire. The groups member is split at the semicolon, so only Gamepad is reported and
    // KeyboardMouse is accepted.
    for (const char* problem : {
             "/controlSchemes/0/devices/2: unknown device \"Joystick\" (Keyboard, Mouse, "
             "Touchscreen)",
             "/controlSchemes/1/name: the control scheme \"KeyboardMouse\" is listed twice",
             "/maps/0/actions/0/bindings/0/groups: no control scheme is named \"Gamepad\"",
             "/maps/0/actions/0/bindings/1/right: missing required member",
             "/maps/0/actions/0/bindings/2/path: \"<Keyboard>/w\" gives a float, and the action "
             "reads a Vector2",
             "/maps/0/actions/0/bindings/3: a binding names either a \"path\" or a \"composite\"",
             "/maps/0/actions/0/bindings/4/group: unknown member",
             "/maps/0/actions/1/type: unknown action type \"Buton\" (Button, Value, PassThrough)",
             "/maps/0/actions/2/controlType: unknown control type \"Vector3\" (Button, Axis, "
             "Vector2)",
             "/maps/0/actions/3/name: the action \"Move\" is listed twice",
             "/maps/0/actions/4/bindings/0/path: no control is named \"<Mouse>/leftButtn\"",
             "/maps/1/name: the map \"Player\" is listed twice",
         })
        expected.push_back(std::string("input/broken.json: ") + problem);
    EXPECT_EQ(log.Messages(LogLevel::Error), expected);

    // The first scheme stays without its unknown device, and the second of the same name is
    // dropped.
    ASSERT_EQ(broken->controlSchemes().size(), 1u);
    EXPECT_EQ(broken->controlSchemes()[0].devices,
              (std::vector<InputDevice>{InputDevice::Keyboard, InputDevice::Mouse}));
    ASSERT_EQ(broken->actionMaps().size(), 1u);
    std::vector<std::string> names;
    for (const auto& action : broken->actionMaps()[0]->actions()) names.push_back(action->name());
    // Jump and Look fall out for their unknown type and control type, and the second Move for its
    // repeated name.
    EXPECT_EQ(names, (std::vector<std::string>{"Move", "Fire"}));
    // Bindings 0 and 4 stay, as an unknown group or member is only reported. Bindings 1, 2 and 3
    // are dropped for a missing part, a wrong value type and naming both a path and a composite.
    EXPECT_EQ(broken->FindAction("Move")->bindings().size(), 2u);
    // An action stays even when its only binding is refused.
    EXPECT_TRUE(broken->FindAction("Fire")->bindings().empty());
}

TEST_F(InputActionAssetTest, FileWithoutANameGivesNoAsset) {
    EXPECT_EQ(ReadText(R"({ "maps": [] })"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Messages{"input/broken.json: /name: missing required member"}));
}

TEST_F(InputActionAssetTest, EveryFileOfTheInputFolderLoadsUnderADistinctName) {
    TempContentFolder folder;
    // Two files claim the name One. The first loaded keeps it and the other is reported, so
    // LoadAll counts 2 of the three JSON files. The text file is neither counted nor reported.
    TempContentFolder::Write(folder.Folder() / "input" / "a.json",
                             R"({"name": "One", "maps": []})");
    TempContentFolder::Write(folder.Folder() / "input" / "b.json",
                             R"({"name": "One", "maps": []})");
    TempContentFolder::Write(folder.Folder() / "input" / "c.json",
                             R"({"name": "Two", "maps": []})");
    TempContentFolder::Write(folder.Folder() / "input" / "notes.txt", "not content");
    EXPECT_EQ(InputActionAsset::LoadAll(), 2);
    EXPECT_NE(Assets::Find<InputActionAsset>("One"), nullptr);
    EXPECT_NE(Assets::Find<InputActionAsset>("Two"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Messages{"input/b.json: input actions named \"One\" are loaded already"}));
}

TEST_F(InputActionAssetTest, MissingInputFolderIsReported) {
    // The temporary folder is left without an input folder, which counts as an error and not as an
    // empty set of files.
    TempContentFolder folder;
    EXPECT_EQ(InputActionAsset::LoadAll(), 0);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (Messages{"input: no such folder in the content folder"}));
}

}  // namespace
}  // namespace engine
