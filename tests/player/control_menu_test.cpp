// The on-screen control panel: which controls it shows, hiding behind menus,
// the mobile choice kept across scenes, and its widgets driving the player
// through the same input as the keyboard.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/session_message.hpp"
#include "engine/app/application.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "player/player_control_menu.hpp"
#include "player/uniform_mobile_input.hpp"
#include "player_rig.hpp"
#include "ui/ui_test.hpp"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Ondravex::PlayerController::ControllerSettings;
using player_testing::Near;
using player_testing::Player;
using player_testing::PlayerControlMenu;
using ui_testing::TestMenu;

class ControlMenuTest : public player_testing::PlayerRigTest {
protected:
    // player is declared before menu, so the scene is loaded before Controls() looks for the panel
    // in it.
    ControlMenuTest() : player(LoadYard()), menu(Controls()) { RunFor(0.6f); }

    TestMenu& AddMenu() {
        auto& added = GameObject::CreateUI("Menu", &Root().gameObject()).AddComponent<TestMenu>();
        Root().menus.emplace_back(&added);
        return added;
    }
    // Reads the control's own flag, so the answer does not depend on whether the panel above it is
    // hidden.
    static bool Shown(const engine::Ref<GameObject>& control) { return control->activeSelf(); }
    static Vector2 Middle(const GameObject& control) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot
        // is: (100, 50) and (200, 150) give (150, 100). The result is used directly as a touch
        // position.
        const auto corners =
            static_cast<const engine::RectTransform&>(control.transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // A finger on the control, held for some frames, then lifted.
    void Press(const GameObject& control, int frames) {
        const Vector2 at = Middle(control);
        input.TouchDown(0, at);
        RunFrames(frames);
        input.TouchUp(0);
        // One more frame, so that the lift is processed before the test goes on.
        RunFrames(1);
    }

    Player& player;
    PlayerControlMenu& menu;
};

TEST_F(ControlMenuTest, TheMenuKnowsThePlayerAndItsLiveSettings) {
    EXPECT_EQ(player.ControlMenu.Get(), &menu);
    EXPECT_EQ(menu.inputController.Get(), player.Input.Get());
    // Compares addresses, not values: the panel has to look at the player's own live settings, as
    // a copy would miss later changes of permission.
    EXPECT_EQ(menu.ActiveSettings.Get(), player.Settings.get());
    EXPECT_TRUE(player.Input->Input->neverAutoSwitchControlSchemes);
}

TEST_F(ControlMenuTest, EachControlShowsOnlyWhileItsPermissionHolds) {
    struct Case {
        const char* permission;
        std::function<void(Player&)> withhold;
        // A pointer to member, so that the table names a control without being tied to one menu
        // object.
        engine::Ref<GameObject> PlayerControlMenu::*control;
    };
    // DisableSprint and DisableJump take the permission itself, so false withholds the ability in
    // spite of their names. The cases that write a flag directly call ToggleControl(true)
    // afterwards to bring the panel up to date.
    const Case cases[] = {
        {"CanMove",
         [](Player& p) {
             p.Settings->CanMove = false;
             p.ToggleControl(true);
         },
         &PlayerControlMenu::MoveJoystick},
        {"CanSprint", [](Player& p) { p.DisableSprint(false); }, &PlayerControlMenu::SprintButton},
        {"CanJump", [](Player& p) { p.DisableJump(false); }, &PlayerControlMenu::JumpButton},
        {"FirstPersonLook",
         [](Player& p) {
             p.Settings->FirstPersonLook = false;
             p.ToggleControl(true);
         },
         &PlayerControlMenu::LookJoystick},
        {"ThirdPerson",
         [](Player& p) {
             p.Settings->ThirdPerson = false;
             p.ToggleControl(true);
         },
         &PlayerControlMenu::SwitchPOVButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permission);
        // Undoes what the previous case withheld. ThirdPerson is set separately from the snapshot,
        // since its button must also show at the start.
        player.Settings->ApplySnapshot({});
        player.Settings->ThirdPerson = true;
        player.ToggleControl(true);
        // All controls have to show first, or one left hidden by an earlier case could pass for
        // this case's result.
        for (const Case& each : cases) EXPECT_TRUE(Shown(menu.*each.control));

        c.withhold(player);

        // Cases are told apart by their address in the table, so exactly the withheld control must
        // be hidden and the others must stay.
        for (const Case& each : cases)
            EXPECT_EQ(Shown(menu.*each.control), &each != &c) << "control of " << each.permission;
    }
}

TEST_F(ControlMenuTest, WithMobileControlsOffNoControlShows) {
    menu.MobileControl = false;
    // The field is only a value until Sync applies it to the controls. The permissions are
    // untouched, so the hiding comes from this switch alone.
    menu.Sync();
    for (auto control : {&PlayerControlMenu::MoveJoystick, &PlayerControlMenu::LookJoystick,
                         &PlayerControlMenu::SprintButton, &PlayerControlMenu::JumpButton,
                         &PlayerControlMenu::SwitchPOVButton})
        EXPECT_FALSE(Shown(menu.*control));
}

TEST_F(ControlMenuTest, ThePanelHidesWhileAnyMenuIsOpen) {
    TestMenu& first = AddMenu();
    TestMenu& second = AddMenu();
    first.Open();
    second.Open();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    // One menu is still open, so shutting another must not bring the panel back. Only the last one
    // to close does.
    first.Shut();
    EXPECT_FALSE(menu.gameObject().activeSelf());
    second.Shut();
    EXPECT_TRUE(menu.gameObject().activeSelf());
}

TEST_F(ControlMenuTest, TheMoveStickWalksThePlayerAsTheKeyboardDoes) {
    input.Press(KeyCode::W);
    RunFrames(60);
    input.Release(KeyCode::W);
    RunFrames(2);
    const Vector3 byKeys = player.transform().position();
    // The two walks can be compared only if they start alike, so the player goes back to the
    // origin, facing ahead, and gets some frames to settle.
    player.SnapTo(Vector3::zero, Quaternion::identity);
    RunFrames(30);

    // Pushed straight up past the head's reach: full tilt forward.
    const Vector2 at = Middle(*menu.MoveJoystick);
    input.TouchDown(0, at);
    input.TouchMove(0, at + Vector2(0, 300));
    RunFrames(60);
    input.TouchUp(0);
    RunFrames(2);

    EXPECT_TRUE(Near(player.transform().position(), byKeys, 0.1f));
    EXPECT_EQ(player.Input->move, Vector2::zero) << "lifting the finger stops the player";
}

TEST_F(ControlMenuTest, TheLookStickTurnsTheBodyByTheFingersTravel) {
    const Vector2 at = Middle(*menu.LookJoystick);
    input.TouchDown(0, at);
    // The press gets a frame of its own, so that the movement after it counts as travel from a
    // known starting point.
    RunFrames(1);
    input.TouchMove(0, at + Vector2(40, 0));
    RunFrames(3);
    input.TouchUp(0);
    RunFrames(2);

    // The finger travels 40 pixels to the right and the body turns 40 degrees. Several frames pass
    // while the finger rests at its new place, so the travel must be used once and not again in
    // each frame.
    EXPECT_NEAR(player_testing::Yaw(player.transform()), 40, 0.5f);
    EXPECT_EQ(player.Input->look, Vector2::zero);
}

TEST_F(ControlMenuTest, TheJumpAndViewButtonsJumpAndSwitch) {
    float highest = 0;
    input.TouchDown(0, Middle(*menu.JumpButton));
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        // Keeps the highest point seen, because the player may already be falling again by the
        // last frame.
        highest = std::max(highest, player.transform().position().y);
    }
    input.TouchUp(0);
    EXPECT_GT(highest, 0.8f);

    // Leaves time for the jump to end before the view is switched.
    RunFor(1);
    Press(*menu.SwitchPOVButton, 2);
    EXPECT_FALSE(player.IsFirstPerson);
}

TEST_F(ControlMenuTest, AMenuOpenedMidSprintDoesNotLeaveThePlayerSprinting) {
    input.TouchDown(0, Middle(*menu.SprintButton));
    RunFrames(2);
    ASSERT_TRUE(player.Input->sprint);

    TestMenu& inventory = AddMenu();
    inventory.Open();
    // No frame has run since the menu opened, so opening it must itself clear the sprint input.
    EXPECT_FALSE(player.Input->sprint);
    // The finger leaves while the panel is hidden, so the sprint button cannot be relied on to
    // notice the release.
    input.TouchUp(0);
    RunFrames(1);
    inventory.Shut();
    input.Press(KeyCode::W);
    RunFor(1);

    EXPECT_FALSE(player.Input->sprint);
    // 4 is the walking speed: with the menu shut and W held, the sprint has not come back.
    EXPECT_EQ(FirstPersonOf(player).Speed(), 4);
}

TEST_F(ControlMenuTest, TheFirstSceneWithControlsFixesTheMobileChoiceForLaterScenes) {
    // The scene loaded by the fixture has already stored its choice, here true.
    ASSERT_TRUE(SessionMessage::Has(UniformMobileInput::kMobileInputSetting));
    EXPECT_TRUE(SessionMessage::Get<bool>(UniformMobileInput::kMobileInputSetting));

    // Replaces the stored choice, which the next scene must follow instead of storing its own
    // again.
    SessionMessage::Send(UniformMobileInput::kMobileInputSetting, false);
    LoadYard();
    EXPECT_FALSE(Controls().MobileControl);
    EXPECT_FALSE(Controls().MoveJoystick->activeSelf());

    // The platform overrides the stored false for showing the controls but does not rewrite it, as
    // the last check shows.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    LoadYard();
    EXPECT_TRUE(Controls().MobileControl) << "phones always show the controls";
    EXPECT_FALSE(SessionMessage::Get<bool>(UniformMobileInput::kMobileInputSetting));
    // The platform is set for the whole application, not for a scene, so it is put back by hand.
    // The checks since the change are EXPECTs, which do not leave the test early, so this line is
    // reached.
    engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
}

}  // namespace
