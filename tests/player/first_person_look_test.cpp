// First-person look with the mouse: the pitch clamps, the look limits the
// fishing rod sets, and the timed look-at.

#include <gtest/gtest.h>

#include "engine/input/key_code.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/game_object.hpp"
#include "player/first_person_rotation_limit.hpp"
#include "player_rig.hpp"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Ondravex::PlayerController::FirstPerson::FirstPersonRotationLimit;
using player_testing::FirstPersonController;
using player_testing::Player;
using player_testing::Yaw;

// The rig behind the look tests. The view is found through the player, so player must stay
// declared before view. The pointer field holds the absolute position from which Look() builds its
// movements.
class FirstPersonLookTest : public player_testing::PlayerRigTest {
protected:
    // The pointer's first move, from wherever it starts, turns nothing.
    FirstPersonLookTest() : player(LoadYard()), view(FirstPersonOf(player)) {
        // With control off, the jump to the starting point cannot count as look input. Two frames
        // use it up before control returns.
        player.ToggleControl(false);
        input.MovePointer(pointer);
        RunFrames(2);
        player.ToggleControl(true);
    }

    // One frame of mouse movement: degrees of yaw and pitch at look speed 1.
    void Look(Vector2 delta, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The rig takes absolute pointer positions, so the movement is added to the last one.
            // Passing the bare delta would jump the pointer back towards the corner.
            pointer = pointer + delta;
            input.MovePointer(pointer);
            RunFrames(1);
        }
        // The pointer rests during this extra frame, so it adds no turn of its own.
        RunFrames(1);
    }
    float Pitch() const { return view.GetPitch(); }
    float CameraPitch() const {
        float pitch = view.CameraTarget->transform().localEulerAngles().x;
        // Euler angles come back from 0 to 360, so looking up by 30 degrees reads as 330 and is
        // mapped to -30 to be comparable with GetPitch().
        return pitch > 180 ? pitch - 360 : pitch;
    }

    Player& player;
    FirstPersonController& view;
    Vector2 pointer{960, 540};
};

TEST_F(FirstPersonLookTest, TheMouseTurnsTheBodyAndPitchesTheCameraWithinItsClamps) {
    Look({10, 0});
    EXPECT_NEAR(Yaw(player.transform()), 10, 1e-3f);
    Look({0, 25});
    EXPECT_NEAR(Pitch(), 25, 1e-3f);
    EXPECT_NEAR(CameraPitch(), 25, 1e-2f);
    // 25 + 100 would be 125 and is held at 70; then 70 - 200 is held at -30. Positive pitch looks
    // down.
    Look({0, 100});
    EXPECT_EQ(Pitch(), 70);
    Look({0, -200});
    EXPECT_EQ(Pitch(), -30);
}

TEST_F(FirstPersonLookTest, NoLookWhileFrozenOrWhileFirstPersonLookIsOff) {
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "look off");
        // Exactly one of the two switches is off in each pass, so each is shown to block the look
        // by itself. Both yaw and pitch must stay at zero.
        player.ToggleControl(!frozen);
        player.Settings->FirstPersonLook = frozen;
        Look({10, 10});
        EXPECT_NEAR(Yaw(player.transform()), 0, 1e-3f);
        EXPECT_EQ(Pitch(), 0);
    }
}

TEST_F(FirstPersonLookTest, AYawLimitBlocksTurningFurtherOutButNeverTurningBack) {
    // Steps of 7 degrees: the step that starts inside the 30-degree cone
    // still turns, the next one is refused.
    view.LimitRotation(true, false, 30, 0);
    // Eight steps ask for 56 degrees. The fifth starts at 28, inside the cone, and ends at 35; the
    // last three start outside and are refused.
    Look({7, 0}, 8);
    EXPECT_NEAR(Yaw(player.transform()), 35, 1e-2f);
    // Turning back is allowed from outside the cone: 35 - 14 = 21. Twelve more steps then stop at
    // -35, the mirror image of the first side.
    Look({-7, 0}, 2);
    EXPECT_NEAR(Yaw(player.transform()), 21, 1e-2f);
    Look({-7, 0}, 12);
    EXPECT_NEAR(Yaw(player.transform()), -35, 1e-2f);
    Look({0, 40});
    EXPECT_EQ(Pitch(), 40) << "a yaw limit leaves the pitch alone";
}

TEST_F(FirstPersonLookTest, TheYawConeIsAroundWhereTheBodyFacesWhenItIsSet) {
    player.SnapTo(player.transform().position(), Quaternion::Euler(0, 90, 0));
    view.LimitRotation(true, false, 20, 0);
    // The direction is kept as a flat vector of world x and z, so a yaw of 90 degrees gives (1,
    // 0).
    EXPECT_NEAR(view.RotationLimit().YawDirection.x, 1, 1e-5f);
    EXPECT_NEAR(view.RotationLimit().YawDirection.y, 0, 1e-5f);
    // The steps go from 90 to 80 to 70. There the body is 20 degrees off its starting direction,
    // which is no longer inside the cone, so the last two steps are refused.
    Look({-10, 0}, 4);
    EXPECT_NEAR(Yaw(player.transform()), 70, 1e-2f);
}

TEST_F(FirstPersonLookTest, APitchWindowNarrowsTheClampsAroundTheCurrentPitch) {
    Look({0, 50});
    FirstPersonRotationLimit previous;
    // The window is 30 degrees either way from the current 50, so 20 to 80, and the top clamp cuts
    // 80 down to 70. The limit in force before is handed back in previous.
    view.LimitRotation(false, true, 0, 30, previous);
    EXPECT_FALSE(previous.LimitPitch);
    EXPECT_EQ(view.RotationLimit().PitchAngleMin, 20);
    EXPECT_EQ(view.RotationLimit().PitchAngleMax, 70) << "never past the top clamp";

    // 50 - 60 would be -10 and is held at the window's 20. From there 40 more gives 60, so nothing
    // of the overshoot is carried along.
    Look({0, -60});
    EXPECT_EQ(Pitch(), 20);
    Look({0, 40});
    EXPECT_EQ(Pitch(), 60);

    // Putting the earlier, unlimited state back restores the ordinary lower clamp: 60 - 100 is
    // held at -30, below the window's 20.
    view.LimitRotation(previous);
    Look({0, -100});
    EXPECT_EQ(Pitch(), -30);
}

TEST_F(FirstPersonLookTest, UnlimitingFreesBothAxes) {
    view.LimitRotation(true, true, 5, 5);
    view.UnlimitRotation();
    // 50 degrees on each axis is far outside the 5-degree limits, yet still below the top pitch
    // clamp of 70, so neither result is cut.
    Look({50, 50});
    EXPECT_NEAR(Yaw(player.transform()), 50, 1e-2f);
    EXPECT_EQ(Pitch(), 50);
}

TEST_F(FirstPersonLookTest, ALookAtOfNoDurationTurnsTheBodyAndTiltsTheCameraAtOnce) {
    const Vector3 eye = view.CameraTarget->transform().position();
    // Ahead to the right and 20 degrees below the eye.
    const Vector3 point = eye + Vector3(10, -10 * std::tan(20 * engine::Mathf::Deg2Rad), 0);

    view.LookAt(point, 0);

    EXPECT_NEAR(Yaw(player.transform()), 90, 1e-3f);
    EXPECT_NEAR(Pitch(), 20, 1e-3f);
    EXPECT_NEAR(CameraPitch(), 20, 1e-2f);
    // With no look input the camera is not touched again: the tilt must stay.
    RunFrames(2);
    EXPECT_NEAR(CameraPitch(), 20, 1e-2f);
}

TEST_F(FirstPersonLookTest, ATimedLookAtEasesTheBodyAndTheCameraThere) {
    const Vector3 eye = view.CameraTarget->transform().position();
    const Vector3 point = eye + Vector3(-10, 10, 0);

    player.LookAt(point);  // the settings' one second
    RunFor(0.5f);
    // One degree of margin at both ends shows that the turn has begun and has not finished at half
    // time.
    EXPECT_GT(Yaw(player.transform()), -90 + 1);
    EXPECT_LT(Yaw(player.transform()), -1);
    // Brings the total to 1.1 seconds, just past the one-second turn.
    RunFor(0.6f);

    EXPECT_NEAR(Yaw(player.transform()), -90, 1e-2f);
    EXPECT_NEAR(Pitch(), -30, 1e-3f) << "45 degrees up, held at the lower clamp";
    EXPECT_NEAR(CameraPitch(), -30, 1e-2f);
}

}  // namespace
