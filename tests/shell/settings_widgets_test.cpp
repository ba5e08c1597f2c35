/*
 * Checks two small UI components on objects built by hand, without loading a scene. One sets a
 * joystick's sensitivity from its own value and a canvas scale; the other writes the application's
 * version into the text component beside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "player/ui_virtual_joystick.hpp"
#include "shell/jostick_sensitivity.hpp"
#include "shell/version_text.hpp"
#include "support/engine_test.hpp"

namespace shell_test {
namespace {

using Ondravex::PlayerController::UI::UIVirtualJoystick;

class SettingsWidgetsTest : public testing_support::EngineTest {};

TEST_F(SettingsWidgetsTest, JoystickSensitivityIsDividedByTheCanvasScale) {
    struct Case {
        float sensitivity;
        float scale;
        float expected;
    };
    // A scale of 1 leaves 2.0 unchanged, a scale of 2 halves it to 1.0, and a scale of 0.5 doubles
    // 3.0 to 6.0.
    for (const Case& c : {Case{2.0f, 1.0f, 2.0f}, Case{2.0f, 2.0f, 1.0f}, Case{3.0f, 0.5f, 6.0f}}) {
        SCOPED_TRACE(c.scale);
        engine::GameObject& ui = engine::GameObject::CreateUI("Canvas");
        auto& canvas = ui.AddComponent<engine::Canvas>();
        canvas.SetScaleFactor(c.scale);
        engine::GameObject& stick = engine::GameObject::CreateUI("Look", &ui);
        // The object stays inactive until both fields are filled in, so whatever the component
        // does on activation already finds its sensitivity and its canvas.
        stick.SetActive(false);
        auto& joystick = stick.AddComponent<UIVirtualJoystick>();
        auto& scaling = stick.AddComponent<JostickSensitivity>();
        scaling.Sensitivity = c.sensitivity;
        scaling.canvas = &canvas;
        stick.SetActive(true);
        EXPECT_FLOAT_EQ(joystick.sensitivity, c.expected);
    }
}

TEST_F(SettingsWidgetsTest, VersionTextShowsTheVersionOnItsOwnLabel) {
    engine::GameObject& object = engine::GameObject::CreateUI("Version");
    auto& label = object.AddComponent<engine::Text>();
    object.AddComponent<VersionText>();
    RunFrames(1);
    EXPECT_EQ(label.text, "v" + engine::Application::version());
}

TEST_F(SettingsWidgetsTest, VersionTextWithoutALabelDoesNothing) {
    engine::GameObject& object = engine::GameObject::CreateUI("Version");
    object.AddComponent<VersionText>();
    RunFrames(1);
    // The empty log shows that a missing label is passed over without even a warning.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace shell_test
