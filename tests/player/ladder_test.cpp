/*
 * Walks a player up a ladder, back off its foot and off it in both views, and checks who controls
 * the body on the way. The fixture loads the world and keeps the player and its ladder controller.
 * Each test puts the player at the same spot before the ladder, where walking goes off, holds W or
 * S, and runs frames until walking returns, which marks the moment the ladder lets go.
 */
#include <gtest/gtest.h>

#include "engine/input/key_code.hpp"
#include "engine/physics/character_controller.hpp"
#include "player/player_ladder_controller.hpp"
#include "world_rig.hpp"

namespace player_testing {
namespace {

using engine::KeyCode;
using engine::Vector3;
using Gorlanveil::PlayerLadderController;

// A step short of the ladder's face, facing it.
constexpr Vector3 kAtTheLadder{8, 0, 3.3f};
constexpr float kPlatformTop = 3;

class LadderTest : public WorldRigTest {
protected:
    // Members are initialised in declaration order, so player must stay declared above ladder,
    // which is looked up on it.
    LadderTest() : player(LoadWorld()), ladder(*player.GetComponent<PlayerLadderController>()) {}

    // Both the player component and its Controller must be enabled; either one being off counts as
    // held.
    bool Walking() const { return player.enabled() && player.Controller->enabled(); }

    Player& player;
    PlayerLadderController& ladder;
};

TEST_F(LadderTest, PushingForwardClimbsAndStepsOffOntoTheTop) {
    Put(player, kAtTheLadder);
    EXPECT_TRUE(ladder.BottomHitLadder);
    EXPECT_TRUE(ladder.HipHitLadder);
    EXPECT_FALSE(Walking()) << "the ladder holds the player";
    EXPECT_FALSE(FirstPersonOf(player).enabled());

    input.Press(KeyCode::W);
    RunFor(1);
    EXPECT_NEAR(player.transform().position().y, 1, 0.05f) << "climbs at ClimbSpeed";
    EXPECT_NEAR(player.transform().position().z, kAtTheLadder.z, 1e-4f);

    // Hip clear, feet still on it: the player moves along its facing over the top.
    ASSERT_TRUE(RunUntil([&] { return Walking(); }, 600));
    EXPECT_GT(player.transform().position().y, kPlatformTop);
    EXPECT_GT(player.transform().position().z, kAtTheLadder.z);
    EXPECT_TRUE(FirstPersonOf(player).enabled());
    RunFor(0.4f);
    input.Release(KeyCode::W);
    RunFrames(30);
    // With W released, 30 frames let the body come to rest. The z check then wants it more than
    // 1.2 past its start at 3.3, well onto the top.
    EXPECT_NEAR(player.transform().position().y, kPlatformTop + kRestHeight, 0.05f);
    EXPECT_GT(player.transform().position().z, 4.5f);
}

TEST_F(LadderTest, PullingBackAtTheFootBacksOffAlongTheGround) {
    Put(player, kAtTheLadder);
    ASSERT_TRUE(ladder.HitGround);
    input.Press(KeyCode::S);
    RunFrames(12);
    EXPECT_LT(player.transform().position().z, kAtTheLadder.z - 0.1f);
    EXPECT_NEAR(player.transform().position().y, kAtTheLadder.y, 0.01f)
        << "no climbing down into the ground";
    ASSERT_TRUE(RunUntil([&] { return Walking(); }, 120));
    input.Release(KeyCode::S);
}

TEST_F(LadderTest, SteppingOffWakesOnlyTheViewInUse) {
    struct Case {
        const char* name;
        bool firstPerson;
    };
    for (const Case c : {Case{"FirstPerson", true}, Case{"ThirdPerson", false}}) {
        SCOPED_TRACE(c.name);
        player.SwitchPOV(c.firstPerson);
        RunFrames(2);
        Put(player, kAtTheLadder);
        ASSERT_FALSE(Walking());
        EXPECT_FALSE(FirstPersonOf(player).enabled());
        EXPECT_FALSE(ThirdPersonOf(player).enabled());

        input.Press(KeyCode::S);
        ASSERT_TRUE(RunUntil([&] { return Walking(); }, 120));
        input.Release(KeyCode::S);
        EXPECT_EQ(FirstPersonOf(player).enabled(), c.firstPerson);
        EXPECT_EQ(ThirdPersonOf(player).enabled(), !c.firstPerson);
        EXPECT_EQ(player.ActiveController.Get(),
                  c.firstPerson ? static_cast<Ondravex::PlayerController::BaseController*>(
                                      &FirstPersonOf(player))
                                : &ThirdPersonOf(player));
        // Leaves the ladder, so that the next case switches view while walking and then arrives at
        // the ladder anew.
        Put(player, {0, 0, 0});
    }
}

}  // namespace
}  // namespace player_testing
