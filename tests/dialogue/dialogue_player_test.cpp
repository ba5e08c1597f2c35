// The runner with the player rig: a show freezes the player, as every open
// menu does, and turns its view toward the show's look-at point.

#include <gtest/gtest.h>

#include "dialogue/dialogue_manager.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/physics/box_collider.hpp"
#include "player/player_rig.hpp"
#include "runner_test.hpp"
#include "scenes/prefabs/player_prefabs.hpp"

namespace {

using namespace dialogue_testing;
using engine::Vector3;
using Ondravex::PlayerController::Player;

class DialoguePlayerTest : public RunnerTest {
protected:
    DialoguePlayerTest() {
        engine::InputActionAsset::LoadAll();
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
        player =
            Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, engine::Quaternion::identity);
        RunFrames(1);
        graph.AddDialogue(1, {"Over there!"});
    }

    Player* player = nullptr;
};

TEST_F(DialoguePlayerTest, AShowFreezesThePlayerAndTurnsItsViewToTheLookAtPoint) {
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsMenuFrozen());
    // To the player's right, at eye height.
    ASSERT_NE(DialogueManager::Show(&controller, &graph.conversation, Vector3(10, 1.6f, 0)),
              nullptr);
    EXPECT_EQ(runner->Player.Get(), player);
    EXPECT_TRUE(player->IsMenuFrozen());
    RunFor(1.2f);
    EXPECT_NEAR(player_testing::Yaw(player->transform()), 90, 0.1f);
    PressNext();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 10));
    EXPECT_FALSE(player->IsMenuFrozen());
}

}  // namespace
