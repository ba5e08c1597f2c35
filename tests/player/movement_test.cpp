// Walking, sprinting, jumping and falling in the test yard, driven by the
// keyboard through the game's input actions: where the player is after so
// many frames. Distances allow for the speed ramp at SpeedChangeRate 10
// (about 0.1 s of lost travel at full speed).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/virtual_camera.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "player/controller_settings.hpp"
#include "player_rig.hpp"

namespace {

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;
using player_testing::kRestHeight;
using player_testing::Near;
using player_testing::Player;

class MovementTest : public player_testing::PlayerRigTest {
protected:
    // Past the jump timeout the player starts with.
    MovementTest() : player(LoadYard()) { RunFor(0.6f); }

    Vector3 Position() const { return player.transform().position(); }
    float Fov() { return FirstPersonOf(player).VirtualCamera->Lens.FieldOfView; }

    Player& player;
};

TEST_F(MovementTest, WalkingAndSprintingCoverTheirSpeedLessTheRamp) {
    struct Case {
        const char* how;
        bool sprint;
        bool canSprint;
        float speed;
    };
    const Case cases[] = {
        {"walking", false, true, 4},
        {"sprinting", true, true, 6},
        // First person keeps to walking speed when sprinting is not allowed.
        {"sprint not allowed", true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        player.SnapTo({-20, 0, -20}, Quaternion::identity);
        player.Settings->CanSprint = c.canSprint;
        RunFrames(10);
        if (c.sprint) input.Press(KeyCode::LeftShift);
        input.Press(KeyCode::W);
        RunFrames(60);

        EXPECT_NEAR(FirstPersonOf(player).Speed(), c.speed, 1e-6f);
        const float expected = c.speed - c.speed * 0.1f;
        EXPECT_TRUE(Near(Position(), {-20, 0, -20 + expected}, 0.15f));
        input.Release(KeyCode::W);
        input.Release(KeyCode::LeftShift);
        RunFrames(60);
    }
}

TEST_F(MovementTest, StrafingAndBackingFollowTheBodysAxes) {
    player.SnapTo({0, 0, -10}, Quaternion::Euler(0, 90, 0));
    RunFrames(5);
    input.Press(KeyCode::A);
    RunFrames(60);
    input.Release(KeyCode::A);
    input.Press(KeyCode::S);
    RunFrames(60);
    input.Release(KeyCode::S);
    RunFrames(30);

    // Facing +X: left is +Z, back is -X. The ramp costs only the first leg;
    // a released stick stops the body where it is.
    EXPECT_TRUE(Near(Position(), {-4, 0, -6.4f}, 0.15f));
}

TEST_F(MovementTest, SpeedSnapsToTheTargetNearItAndCarriesThreeDecimalsOnTheWay) {
    input.Press(KeyCode::W);
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        const float speed = FirstPersonOf(player).Speed();
        SCOPED_TRACE(testing::Message() << "frame " << frame << ", speed " << speed);
        if (speed != 4) {
            EXPECT_NEAR(speed * 1000, std::round(speed * 1000), 1e-2f);
        }
    }
    EXPECT_EQ(FirstPersonOf(player).Speed(), 4);
}

TEST_F(MovementTest, AWallStopsThePlayerAtItsFace) {
    input.Press(KeyCode::W);
    RunFor(4);
    // The wall's near face is at z = 10; the capsule keeps its radius and skin from it.
    EXPECT_TRUE(Near(Position(), {0, 0, 9.64f}, 0.06f));
}

TEST_F(MovementTest, TheRampIsClimbedAndTheSteepSlopeIsNot) {
    player.SnapTo({-10, 0, -2}, Quaternion::identity);
    input.Press(KeyCode::W);
    RunFor(2.5f);
    const Vector3 onRamp = Position();
    EXPECT_GT(onRamp.z, 6);
    EXPECT_NEAR(onRamp.y, onRamp.z * std::tan(20 * engine::Mathf::Deg2Rad), 0.15f);

    player.SnapTo({10, 0, 0}, Quaternion::identity);
    RunFor(2.5f);
    EXPECT_LT(Position().z, 4);
    EXPECT_LT(Position().y, 0.6f);
}

TEST_F(MovementTest, AJumpRisesToItsHeightAndLands) {
    float highest = 0;
    input.Hold(KeyCode::Space, 2);
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        highest = std::max(highest, Position().y);
    }
    // The jump speed is for 1.2 m; the ground probe reaches below the feet, so
    // the first frames of the rise still count as grounded and keep that speed.
    EXPECT_GE(highest - kRestHeight, 1.2f);
    EXPECT_LE(highest - kRestHeight, 1.45f);
    EXPECT_TRUE(Near(Position(), {0, kRestHeight, 0}, 0.02f));
    EXPECT_TRUE(FirstPersonOf(player).Grounded);
    EXPECT_FALSE(player.Input->jump) << "the jump was spent in the air";
}

TEST_F(MovementTest, NoJumpWhileJumpingIsNotAllowedOrFrozen) {
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "jumping not allowed");
        player.Settings->CanJump = frozen;
        player.ToggleControl(!frozen);
        const float standing = Position().y;
        input.Hold(KeyCode::Space, 10);
        RunFrames(30);
        EXPECT_NEAR(Position().y, standing, 0.02f);
    }
}

TEST_F(MovementTest, AFallIsHeldAtTheTerminalVelocity) {
    player.SnapTo({-20, 60, -20}, Quaternion::identity);
    float fastest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        fastest = std::min(fastest, FirstPersonOf(player).VerticalVelocity());
    }
    EXPECT_EQ(fastest, -15);
    // A second at 15 m/s after one of reaching it: 7.5 + 15 m down.
    EXPECT_NEAR(Position().y, 60 - 22.5f, 0.6f);

    RunFor(3);
    EXPECT_NEAR(Position().y, kRestHeight, 0.02f) << "lands on the ground";
}

TEST_F(MovementTest, WithoutGravityThePlayerHangsWhereItIs) {
    player.Settings->UseGravity = false;
    player.SnapTo({-20, 5, -20}, Quaternion::identity);
    RunFrames(60);
    EXPECT_NEAR(Position().y, 5, 0.02f);
}

TEST_F(MovementTest, SprintWidensTheViewAndLettingGoNarrowsItBack) {
    player.Settings->CanSprint = false;  // the view widens all the same
    input.Press(KeyCode::LeftShift);
    input.Press(KeyCode::W);
    RunFor(0.5f);
    EXPECT_NEAR(Fov(), 65, 1e-3f);
    input.Release(KeyCode::LeftShift);
    RunFor(0.5f);
    EXPECT_GT(Fov(), 60.5f);
    EXPECT_LT(Fov(), 64.5f);
    RunFor(0.6f);
    EXPECT_NEAR(Fov(), 60, 1e-3f);
}

TEST_F(MovementTest, ANoughtShiftLeavesTheViewAlone) {
    player.Settings->FPSprintFOVShift = 0;
    player.Settings->TPSprintFOVShift = 10;
    input.Press(KeyCode::LeftShift);
    input.Press(KeyCode::W);
    RunFor(0.5f);
    EXPECT_EQ(Fov(), 60);
}

}  // namespace
