// The player rig as the rest of the game steers it: the two freezes, the
// view switch, turning toward a point, placing, disabling and respawning.

#include "player/player.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/input/key_code.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/cursor.hpp"
#include "player/controller_settings.hpp"
#include "player_rig.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "ui/ui_test.hpp"

namespace {

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;
using Ondravex::PlayerController::ControllerSettings;
using player_testing::Near;
using player_testing::Player;
using player_testing::ThirdPersonController;
using player_testing::Yaw;
using ui_testing::TestMenu;

// Drives a freshly loaded yard through the player's own calls and through scripted keys and
// pointer, then checks the pose, settings, cameras and listeners that result. Menus are hung under
// the UI root and entered in its list, so that opening and shutting them reaches the player the
// way a real menu would. Checks placed straight after a call pin its immediate effect, while those
// after RunFrames or RunFor pin what it settles to. One test builds its player from the prefab
// instead, because it has to change the settings before the player exists.
class PlayerTest : public player_testing::PlayerRigTest {
protected:
    // Needs the root that the yard brings, so LoadYard has to come first. The menu is both
    // parented under the root and added to its menus list.
    TestMenu& AddMenu(std::string name) {
        auto& menu = engine::GameObject::CreateUI(std::move(name), &Root().gameObject())
                         .AddComponent<TestMenu>();
        Root().menus.emplace_back(&menu);
        return menu;
    }
};

TEST_F(PlayerTest, AMenuFreezesThePlayerAndClosingItGivesBackTheOwnersFreeze) {
    // Running both owner states matters: code that simply unfroze the player on close would pass
    // the free case and fail the frozen one.
    for (const bool ownerFrozen : {false, true}) {
        SCOPED_TRACE(ownerFrozen ? "frozen by a ride" : "free");
        Player& player = LoadYard();
        TestMenu& first = AddMenu("Inventory");
        TestMenu& second = AddMenu("Shop");
        // ToggleControl takes whether the player has control, the opposite of frozen: an owner's
        // freeze is ToggleControl(false).
        player.ToggleControl(!ownerFrozen);
        EXPECT_EQ(player.IsFrozen(), ownerFrozen);

        first.Open();
        second.Open();
        EXPECT_TRUE(player.IsFrozen());
        // Settings->Freeze holds the owner's freeze alone, while IsFrozen also counts open menus.
        // With a free owner and two menus open, IsFrozen is true and Freeze is still false.
        EXPECT_EQ(player.Settings->Freeze, ownerFrozen);
        first.Shut();
        EXPECT_TRUE(player.IsFrozen()) << "one menu is still open";
        second.Shut();

        EXPECT_EQ(player.IsFrozen(), ownerFrozen);
        EXPECT_EQ(player.Settings->Freeze, ownerFrozen);
    }
}

TEST_F(PlayerTest, FreezesSetOrReleasedWhileAMenuIsOpenHoldAfterItCloses) {
    Player& player = LoadYard();
    TestMenu& menu = AddMenu("Dialogue");

    // The owner changes its mind behind an open menu, so a value saved on opening and put back on
    // closing would lose the change. The second round starts frozen from the first and checks the
    // release the same way.
    menu.Open();
    player.ToggleControl(false);
    menu.Shut();
    EXPECT_TRUE(player.IsFrozen()) << "a cutscene froze the player behind the menu";

    menu.Open();
    player.ToggleControl(true);
    menu.Shut();
    EXPECT_FALSE(player.IsFrozen());
}

TEST_F(PlayerTest, AFrozenPlayerNeitherWalksNorTurns) {
    Player& player = LoadYard();
    TestMenu& menu = AddMenu("Inventory");
    menu.Open();
    const Vector3 start = player.transform().position();

    // W stays down to the end of the test, so the walk after the menu closes needs no new key
    // press.
    input.Press(KeyCode::W);
    // The pointer moves twice with frames between, so the second move is a clear 100 units to the
    // right whatever the first one counted as.
    input.MovePointer({900, 500});
    RunFrames(30);
    input.MovePointer({1000, 500});
    RunFrames(30);

    EXPECT_TRUE(Near(player.transform().position(), start, 1e-3f));
    EXPECT_NEAR(Yaw(player.transform()), 0, 1e-3f);
    menu.Shut();
    RunFrames(30);
    EXPECT_GT(player.transform().position().z, start.z + 0.5f) << "still walking once it closes";
}

TEST_F(PlayerTest, FreezingInThirdPersonStillsTheBodysAnimation) {
    Player& player = LoadYard();
    player.SwitchPOV(false);
    input.Press(KeyCode::W);
    RunFrames(40);
    engine::Animator& anim = *ThirdPersonOf(player).Anim;
    // Without a running animation first, the zero below would prove nothing.
    ASSERT_GT(anim.GetFloat("Speed"), 1);

    AddMenu("Inventory").Open();
    // No frames are run after opening, so the freeze itself has to zero the parameter rather than
    // leave it to a later update.
    EXPECT_EQ(anim.GetFloat("Speed"), 0);
}

TEST_F(PlayerTest, SwitchingTheViewSwapsBodiesControllersAndCameras) {
    Player& player = LoadYard();
    std::vector<bool> changes;
    // Each entry is the view switched to, true for first person. A repeated notification would
    // show up as an extra entry in the final comparison.
    player.OnPOVChanged.AddListener(
        [&changes](bool firstPerson) { changes.push_back(firstPerson); });
    ASSERT_TRUE(player.IsFirstPerson);
    auto& brain = *engine::Camera::main()->GetComponent<engine::CameraBrain>();
    EXPECT_EQ(brain.ActiveVirtualCamera(), FirstPersonOf(player).VirtualCamera.Get());

    input.Hold(KeyCode::V, 1);
    RunFrames(3);

    EXPECT_FALSE(player.IsFirstPerson);
    EXPECT_FALSE(FirstPersonOf(player).gameObject().activeSelf());
    EXPECT_TRUE(ThirdPersonOf(player).gameObject().activeSelf());
    EXPECT_TRUE(ThirdPersonOf(player).enabled());
    EXPECT_FALSE(FirstPersonOf(player).enabled());
    EXPECT_EQ(player.ActiveController.Get(), &ThirdPersonOf(player));
    EXPECT_EQ(brain.ActiveVirtualCamera(), ThirdPersonOf(player).VirtualCamera.Get());

    // The first switch came from the V key. This one calls SwitchPOV without an argument, which
    // flips whichever view is current.
    player.SwitchPOV();
    RunFrames(1);
    EXPECT_TRUE(player.IsFirstPerson);
    EXPECT_TRUE(FirstPersonOf(player).gameObject().activeSelf());
    EXPECT_FALSE(ThirdPersonOf(player).gameObject().activeSelf());
    EXPECT_EQ(player.ActiveController.Get(), &FirstPersonOf(player));
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(PlayerTest, SwitchingIsRefusedWhileAMenuIsShownOrSwitchingIsNotAllowed) {
    Player& player = LoadYard();
    std::vector<bool> changes;
    player.OnPOVChanged.AddListener(
        [&changes](bool firstPerson) { changes.push_back(firstPerson); });
    TestMenu& menu = AddMenu("Inventory");

    // Two refusals with different causes: first a menu is open while switching is allowed, then no
    // menu is open but CanSwitchPOV is off.
    menu.Open();
    player.SwitchPOV();
    menu.Shut();
    player.Settings->CanSwitchPOV = false;
    player.SwitchPOV();
    RunFrames(2);

    EXPECT_TRUE(player.IsFirstPerson);
    // Two switches that both went through would end in first person again, so the view alone
    // cannot show a refusal. The empty list can.
    EXPECT_TRUE(changes.empty());
}

TEST_F(PlayerTest, WithThirdPersonOffItsBodyGoesAndFirstPersonIsBothSidesOfTheSwitch) {
    auto* authored = ControllerSettings::Load();
    ASSERT_NE(authored, nullptr);
    // Changed before CreatePlayer, so the player is built with the third-person view already off.
    authored->ThirdPerson = false;
    Player* player = Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, Quaternion::identity);
    ASSERT_NE(player, nullptr);
    // Taken while the body still exists. The Ref tests false once its object is destroyed, which a
    // raw pointer could not tell.
    const engine::Ref<ThirdPersonController> third = player->ThirdPerson;
    RunFrames(1);

    EXPECT_FALSE(third) << "the unused body is destroyed";
    EXPECT_TRUE(player->IsFirstPerson);
    EXPECT_TRUE(FirstPersonOf(*player).enabled());
    EXPECT_EQ(player->ActiveController.Get(), &FirstPersonOf(*player));
    EXPECT_TRUE(authored->FirstPerson);
    EXPECT_FALSE(player->Settings->ThirdPerson);

    player->SwitchPOV(false);
    RunFrames(1);
    EXPECT_TRUE(player->IsFirstPerson) << "a disabled view is never switched to";
}

TEST_F(PlayerTest, RotateToFacesThePointAndGivesBackTheCanMoveItFound) {
    for (const bool canMove : {true, false}) {
        SCOPED_TRACE(canMove ? "free to move" : "held by a ride");
        Player& player = LoadYard();
        player.Settings->CanMove = canMove;

        // From the origin the point lies along +x, so the heading is 90 degrees. Its height of 5
        // must not tilt the body; the pitch of 20 goes to the first-person view instead.
        player.RotateTo({10, 5, 0}, 20);
        EXPECT_FALSE(player.Settings->CanMove);
        RunFor(0.5f);
        // CanMove is already false here because of the first turn. If the second turn saved that
        // as the value to give back, a player who was free would stay held.
        player.RotateTo({10, 5, 0}, 20);  // a second turn during the first
        RunFor(1.1f);

        EXPECT_EQ(player.Settings->CanMove, canMove);
        EXPECT_NEAR(Yaw(player.transform()), 90, 0.1f);
        EXPECT_NEAR(player.transform().eulerAngles().x, 0, 1e-3f) << "the turn stays level";
        EXPECT_NEAR(FirstPersonOf(player).GetPitch(), 20, 0.01f);
    }
}

TEST_F(PlayerTest, RotateToInThirdPersonKeepsTheCameraWhereItWas) {
    Player& player = LoadYard();
    player.SwitchPOV(false);
    RunFrames(1);
    // Read before the turn, so that the body can swing 90 degrees to the left while the camera
    // target is held to this same rotation.
    const Quaternion camera = ThirdPersonOf(player).CameraTarget->transform().rotation();

    player.RotateTo({-5, 0, 0}, 0);
    RunFor(1.1f);

    EXPECT_NEAR(Yaw(player.transform()), -90, 0.1f);
    EXPECT_TRUE(ThirdPersonOf(player).CameraTarget->transform().rotation() == camera);
    EXPECT_TRUE(player.Settings->CanMove);
}

TEST_F(PlayerTest, APlayerFallenBelowTheWorldIsBackAtItsCreationPoseWithinThreeSeconds) {
    Player& player = LoadYard();
    // Position and heading both differ from the creation pose, so each has to be restored for the
    // checks to pass.
    player.SnapTo({3, -450, 3}, Quaternion::Euler(0, 45, 0));
    RunFor(3.1f);

    // The tolerance leaves room for the small height at which the feet rest above the ground.
    EXPECT_TRUE(Near(player.transform().position(), Vector3::zero, 0.05f));
    EXPECT_NEAR(Yaw(player.transform()), 0, 1e-3f);
}

TEST_F(PlayerTest, DisableFreezesAndHidesTheRigAndRespawnBringsItBackReleased) {
    Player& player = LoadYard();
    // The rig is the player's parent, so deactivating it takes the whole rig out of play, both
    // bodies included.
    engine::GameObject& rig = player.transform().parent()->gameObject();

    player.Disable();
    EXPECT_TRUE(player.Disabled);
    EXPECT_TRUE(player.IsFrozen());
    EXPECT_FALSE(rig.activeSelf());

    player.Respawn({5, 0, -5}, Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(player.Disabled);
    EXPECT_FALSE(player.IsFrozen());
    EXPECT_TRUE(rig.activeSelf());
    EXPECT_TRUE(Near(player.transform().position(), {5, 0, -5}, 1e-4f));
    // A half turn may read as 180 or as just above -180 after rounding, so only its size is
    // compared.
    EXPECT_NEAR(std::abs(Yaw(player.transform())), 180, 1e-3f);
}

TEST_F(PlayerTest, ResetInputClearsMoveLookAndJumpButKeepsSprint) {
    Player& player = LoadYard();
    auto& values = *player.Input;
    // The values are set directly and no frame runs before the reset, so the scripted devices
    // cannot overwrite them.
    values.MoveInput({0, 1});
    values.LookInput({3, 4});
    values.JumpInput(true);
    values.SprintInput(true);

    player.ResetInput();

    EXPECT_EQ(values.move, engine::Vector2::zero);
    EXPECT_EQ(values.look, engine::Vector2::zero);
    EXPECT_FALSE(values.jump);
    EXPECT_TRUE(values.sprint);
}

TEST_F(PlayerTest, NothingThePlayerStartedOutlivesIt) {
    Player& player = LoadYard();
    Ondravex::UI::MenuManager& root = Root();
    // Counted while the player is alive, so the expected drops of one and two are its own
    // listeners and its interaction controller's.
    const int shownListeners = root.OnMenuShowedCallback.listenerCount();
    const int closedListeners = root.OnMenuClosedCallback.listenerCount();
    // The turn, shake, look-at and sprint are started and given only two frames, so the rig is
    // destroyed with work under way.
    player.RotateTo({5, 0, 5}, 10);
    player.ShakeCamera(1, 1, 0.5f, 1, 1);
    player.LookAt(Vector3(0, 5, 5));
    input.Press(KeyCode::LeftShift);
    input.Press(KeyCode::W);
    RunFrames(2);

    engine::Destroy(&player.transform().parent()->gameObject());
    RunFrames(1);

    EXPECT_EQ(root.OnMenuShowedCallback.listenerCount(), shownListeners - 1);
    // The player and its interaction controller both heard menus close.
    EXPECT_EQ(root.OnMenuClosedCallback.listenerCount(), closedListeners - 2);
    // The menu fires both callbacks and the three seconds let leftover timed work run, so anything
    // still acting on the destroyed player gets its chance to log an error.
    TestMenu& menu = AddMenu("Inventory");
    menu.Open();
    menu.Shut();
    RunFor(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PlayerTest, LookFollowsThePointerOnlyWhileThePointerIsTheLookInput) {
    Player& player = LoadYard();
    player.Input->cursorInputForLook = false;
    // Sets a known starting point, so the next move is a 100 unit sweep that would turn the body
    // if the pointer still drove the look.
    input.MovePointer({200, 200});
    RunFrames(1);
    input.MovePointer({300, 200});
    RunFrames(2);
    EXPECT_NEAR(Yaw(player.transform()), 0, 1e-3f);
    EXPECT_EQ(player.Input->look, engine::Vector2::zero);
}

TEST_F(PlayerTest, RegainingFocusLocksThePointerUnlessAMenuIsOpen) {
    Player& player = LoadYard();
    TestMenu& menu = AddMenu("Inventory");
    // Starting unlocked means a lock seen later can only come from what the test does next.
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    menu.Open();
    engine::Application::SetFocus(false);
    engine::Application::SetFocus(true);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);

    menu.Shut();
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Application::SetFocus(false);
    // Losing focus applies the lock too, not just regaining it, so Locked is expected already.
    // With cursorLocked cleared, the next focus change applies None.
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    player.Input->cursorLocked = false;
    engine::Application::SetFocus(true);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

}  // namespace
