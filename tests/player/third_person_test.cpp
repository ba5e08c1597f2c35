// The third-person view: travel relative to the camera, the orbit camera, the
// full 3D look-at, and the body's footstep and landing sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/game_object.hpp"
#include "player/character_footstep.hpp"
#include "player_rig.hpp"

namespace {

using engine::KeyCode;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Ondravex::PlayerController::CharacterFootstep;
using player_testing::Near;
using player_testing::Player;
using player_testing::ThirdPersonController;
using player_testing::Yaw;

// Puts the yard's player into third person with the pointer centred, then checks travel, camera,
// animation and sound through the view. Look moves the pointer by an offset, and Listen runs
// frames while collecting the sounds that start. Count then reads what Listen gathered, so a sound
// made during a plain RunFrames or RunFor is not noted at that time. The constructor does the
// shared setup, so each test begins with the camera level behind a body facing +Z and with empty
// sound lists.
class ThirdPersonTest : public player_testing::PlayerRigTest {
protected:
    ThirdPersonTest() : player(LoadYard()), view(ThirdPersonOf(player)) {
        player.ToggleControl(false);
        // Control is off while the pointer jumps to the centre, so that the jump does not turn the
        // view. Later offsets are measured from here.
        input.MovePointer(pointer);
        RunFrames(2);
        player.ToggleControl(true);
        player.SwitchPOV(false);
        RunFor(0.6f);
        // What already plays (the music) is not the player's.
        Listen(1);
        // Only the notes are dropped. The sources stay in heard_, so music already playing is not
        // reported later as new.
        sounds.clear();
        positions.clear();
    }

    // The device takes absolute positions, so the running position is kept here: from (960, 540)
    // an offset of (30, 20) sends (990, 560).
    void Look(Vector2 delta) {
        pointer = pointer + delta;
        input.MovePointer(pointer);
        RunFrames(2);
    }

    // Frames run, noting each sound that starts by the start of its clip's name.
    void Listen(int frames) {
        // Voices are checked after every single frame, so a short sound is not missed between
        // checks.
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            for (const engine::AudioVoice& voice : engine::AudioMixer::Voices()) {
                const engine::Ref<engine::AudioSource> source(
                    const_cast<engine::AudioSource*>(voice.source));
                // A source counts once however many frames it plays for. A second clip on the same
                // source would therefore go unnoted.
                if (std::find(heard_.begin(), heard_.end(), source) != heard_.end()) continue;
                // Recorded before the clip is checked, so a source first seen without a clip is
                // skipped from then on.
                heard_.push_back(source);
                if (voice.clip == nullptr) continue;
                const std::string name(voice.clip->name);
                // Clips whose names begin with "footstep" are folded into one word, so Count does
                // not depend on which variant played. Other names are kept whole.
                sounds.push_back(name.rfind("footstep", 0) == 0 ? "footstep" : name);
                positions.push_back(voice.position);
            }
        }
    }
    int Count(std::string_view sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    // Must be declared before view: members are initialised in declaration order, and view is
    // obtained from player.
    Player& player;
    ThirdPersonController& view;
    Vector2 pointer{960, 540};
    std::vector<std::string> sounds;
    std::vector<Vector3> positions;

private:
    std::vector<engine::Ref<engine::AudioSource>> heard_;
};

TEST_F(ThirdPersonTest, TheBodyTurnsTowardItsTravelAndTravelsRelativeToTheCamera) {
    ASSERT_FALSE(player.IsFirstPerson);
    // The camera faces +Z, so its right is +x and the body should end up heading 90 degrees.
    input.Press(KeyCode::D);
    RunFor(1);
    input.Release(KeyCode::D);
    // Let go, the body slows to a stop along the way it was going.
    RunFor(1);

    EXPECT_NEAR(Yaw(player.transform()), 90, 0.5f);
    // Taken after the body has stopped, so the later comparison detects any drift.
    const Vector3 at = player.transform().position();
    EXPECT_GT(at.x, 3.5f);
    EXPECT_NEAR(at.z, 0, 0.05f);

    RunFor(0.5f);
    EXPECT_NEAR(Yaw(player.transform()), 90, 0.5f) << "with no input the body keeps its heading";
    EXPECT_TRUE(Near(player.transform().position(), at, 1e-3f));
}

TEST_F(ThirdPersonTest, SprintingRunsAtSprintSpeedEvenWhenSprintingIsNotAllowed) {
    player.Settings->CanSprint = false;
    input.Press(KeyCode::LeftShift);
    input.Press(KeyCode::W);
    RunFor(1);
    // The walk settles at 4 in the animation test, so 6 shows that this view sprints without
    // regard to CanSprint.
    EXPECT_EQ(view.Speed(), 6);
}

TEST_F(ThirdPersonTest, TheAnimationBlendFollowsTheSpeedAndFallsToExactlyNothing) {
    engine::Animator& anim = *view.Anim;
    input.Press(KeyCode::W);
    RunFor(1);
    EXPECT_NEAR(anim.GetFloat("Speed"), 4, 0.01f);
    EXPECT_EQ(anim.GetFloat("MotionSpeed"), 1);
    input.Release(KeyCode::W);
    RunFor(1);
    // Smoothing alone would only creep toward zero, so an exact zero means the small remainder is
    // cut off.
    EXPECT_EQ(view.AnimationBlend(), 0);
    EXPECT_EQ(anim.GetFloat("Speed"), 0);
}

TEST_F(ThirdPersonTest, TheCameraOrbitsByYawAndPitchWithinItsClamps) {
    Look({30, 20});
    // One pointer unit turns the camera one degree here, so an offset of (30, 20) gives yaw 30 and
    // pitch 20.
    EXPECT_NEAR(view.TargetYaw(), 30, 1e-3f);
    EXPECT_NEAR(view.TargetPitch(), 20, 1e-3f);
    const Quaternion camera = view.CameraTarget->transform().rotation();
    EXPECT_TRUE(camera == Quaternion::Euler(20, 30, 0));
    EXPECT_NEAR(Yaw(player.transform()), 0, 1e-3f) << "orbiting does not turn the body";

    // Pitch 20 plus 200 would be 220 and is held at 70. The next move would take 70 down to -330
    // and is held at -30.
    Look({0, 200});
    EXPECT_EQ(view.TargetPitch(), 70);
    Look({0, -400});
    EXPECT_EQ(view.TargetPitch(), -30);
}

TEST_F(ThirdPersonTest, WalkingForwardFollowsTheCamerasHeading) {
    Look({90, 0});
    RunFor(0.6f);
    // With the camera turned to 90 degrees, forward is +x rather than +z.
    input.Press(KeyCode::W);
    RunFor(1);
    EXPECT_NEAR(Yaw(player.transform()), 90, 1);
    EXPECT_GT(player.transform().position().x, 2.5f);
}

TEST_F(ThirdPersonTest, SwitchingToThirdPersonRecentresTheCameraBehindTheBody) {
    player.SwitchPOV(true);
    RunFrames(1);
    player.SnapTo(player.transform().position(), Quaternion::Euler(0, 45, 0));
    // Set well away from the body's 45 degrees, so that a camera simply left alone would fail the
    // checks.
    view.CameraTarget->transform().SetRotation(Quaternion::Euler(30, -100, 0));

    player.SwitchPOV(false);

    // No frame runs after the switch, so SwitchPOV itself has to recentre the camera.
    EXPECT_EQ(view.TargetPitch(), 0);
    EXPECT_NEAR(view.TargetYaw(), 45, 1e-3f);
}

TEST_F(ThirdPersonTest, ALookAtFacesThePointInFullThreeDimensions) {
    // Equally far up and ahead, so the body has to tilt 45 degrees upward. RotateTo, by contrast,
    // keeps it level.
    const Vector3 point = player.transform().position() + Vector3(0, 10, 10);
    // A second argument of zero turns the body at once, which is why no frames are run before the
    // check.
    player.LookAt(point, 0);
    EXPECT_TRUE(player.transform().rotation() == Quaternion::LookRotation({0, 10, 10}));
}

TEST_F(ThirdPersonTest, WalkingStepsAudiblyAtTheBodyAndStandingStillDoesNot) {
    Listen(60);
    EXPECT_EQ(Count("footstep"), 0);

    input.Press(KeyCode::W);
    Listen(120);
    EXPECT_GE(Count("footstep"), 3);
    ASSERT_FALSE(positions.empty());
    // The walk starts near z = 0, so a last step beyond 1 was played along the way and not at the
    // start.
    EXPECT_GT(positions.back().z, 1) << "played where the body was";
}

TEST_F(ThirdPersonTest, AJumpLandsWithTheLandingSound) {
    input.Hold(KeyCode::Space, 2);
    Listen(120);
    EXPECT_EQ(Count("player_land"), 1);
}

TEST_F(ThirdPersonTest, AJumpSetsJumpThenFreeFallAndLandingClearsBoth) {
    engine::Animator& anim = *view.Anim;
    input.Hold(KeyCode::Space, 2);
    // Each flag is up for only part of the 120 frames, so it is latched when seen rather than read
    // at the end.
    bool jumped = false;
    bool freeFell = false;
    bool freeFellBeforeTakeOff = false;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        jumped = jumped || anim.GetBool("Jump");
        // jumped is updated first, so both flags rising in the same frame is not taken for a fall
        // before take-off.
        freeFellBeforeTakeOff = freeFellBeforeTakeOff || (!jumped && anim.GetBool("FreeFall"));
        freeFell = freeFell || anim.GetBool("FreeFall");
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(freeFell) << "a jump stays in the air past the fall timeout";
    EXPECT_FALSE(freeFellBeforeTakeOff);
    EXPECT_TRUE(view.Grounded);
    EXPECT_TRUE(anim.GetBool("Grounded"));
    EXPECT_FALSE(anim.GetBool("Jump"));
    EXPECT_FALSE(anim.GetBool("FreeFall"));
}

TEST_F(ThirdPersonTest, OnlyAStepFromTheLeadingClipOfTheBlendSounds) {
    // Events are handed straight to the component while the body stands still, so the weights are
    // exact and walking adds no steps.
    auto& footstep = *view.gameObject().GetComponent<CharacterFootstep>();
    struct Case {
        const char* function;
        float weight;
        const char* heard;
    };
    // A clip must weigh more than half: 0.5 is silent and 0.51 sounds. Two clips blended evenly
    // therefore make no sound, and two can never both step.
    const Case cases[] = {
        {"OnFootstep", 0.5f, nullptr},
        {"OnFootstep", 0.51f, "footstep"},
        {"OnLand", 0.5f, nullptr},
        {"OnLand", 0.9f, "player_land"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.function << " at weight " << c.weight);
        sounds.clear();
        engine::AnimationEvent event;
        event.functionName = c.function;
        event.weight = c.weight;
        // The event counts as handled even when its weight keeps it silent.
        EXPECT_TRUE(footstep.OnAnimationEvent(event));
        Listen(1);
        if (c.heard == nullptr) {
            EXPECT_TRUE(sounds.empty());
        } else {
            EXPECT_EQ(sounds, (std::vector<std::string>{c.heard}));
        }
    }
}

}  // namespace
