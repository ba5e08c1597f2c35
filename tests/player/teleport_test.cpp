/*
 * Walks a player up to teleporters in the test world, presses F and follows the trip. A pad moves
 * the player within the scene once the screen is covered, while a door loads another scene, where
 * a spawn point places the player named by a one-time session message. The last test sends that
 * message itself with values that match no point. F does nothing useful until the interaction is
 * offered, so each trip first waits for the binding to appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_message.hpp"
#include "engine/input/key_code.hpp"
#include "engine/log/log.hpp"
#include "player/interaction/interaction.hpp"
#include "player/player_spawn_manager.hpp"
#include "player/player_teleporter.hpp"
#include "world_rig.hpp"

namespace player_testing {
namespace {

using engine::KeyCode;
using engine::LogLevel;
using engine::Vector3;
using Gorlanveil::PlayerSpawnManager;
using Gorlanveil::PlayerTeleporter;
using Ondravex::Interactable::Interaction;

class TeleportTest : public WorldRigTest {
protected:
    // Stands before the object, facing it, until its "Go" is offered on "F".
    void FaceAndWaitForGo(Player& player, Vector3 standAt, float yaw) {
        Put(player, standAt, yaw);
        // A failed ASSERT leaves only this helper, and the calling test carries on from there.
        ASSERT_TRUE(RunUntil([] { return Interaction::ContainsBinding("F"); }, 30));
    }
    // Both events write to one list, so their order can be checked as well as their number. Call
    // it before the key press, or the first entry is missed.
    void Journal(PlayerTeleporter& teleporter) {
        teleporter.OnInteracted.AddListener([this] { journal.push_back("interacted"); });
        teleporter.OnTeleported.AddListener([this] { journal.push_back("teleported"); });
    }

    std::vector<std::string> journal;
};

TEST_F(TeleportTest, APadMovesThePlayerBehindTheScreenWhenItIsCovered) {
    Player& player = LoadWorld();
    PlayerTeleporter& pad = *Named("Teleporter Pad").GetComponent<PlayerTeleporter>();
    EXPECT_EQ(pad.Label(), "Go");
    EXPECT_EQ(pad.BindingKey(), "F");
    Journal(pad);
    FaceAndWaitForGo(player, {-4, 0, -2}, 180);

    input.Press(KeyCode::F);
    RunFrames(1);
    input.Release(KeyCode::F);
    EXPECT_EQ(journal, std::vector<std::string>{"interacted"});
    RunFor(0.5f);
    // Half a second on, the interaction has been reported but the move has not, which shows that
    // the move waits for the cover.
    EXPECT_EQ(journal.size(), 1u) << "the screen is still closing";

    ASSERT_TRUE(RunUntil([&] { return journal.size() == 2; }, 120));
    EXPECT_EQ(journal.back(), "teleported");
    EXPECT_FALSE(player.gameObject().activeSelf()) << "off until the next frame";
    // The player is switched off at the moment the teleport is reported and comes back a frame
    // later, so its pose is read after this frame.
    RunFrames(1);
    EXPECT_TRUE(player.gameObject().activeSelf());
    EXPECT_TRUE(Near(player.transform().position(), {0, 0, -20}, 1e-4f));
    EXPECT_NEAR(std::abs(Yaw(player.transform())), 180, 0.01f);
}

TEST_F(TeleportTest, ASceneDoorLoadsTheOtherSceneWhereItsSpawnPointTakesThePlayer) {
    Player& player = LoadWorld();
    FaceAndWaitForGo(player, {4, 0, -2}, 180);
    input.Press(KeyCode::F);
    RunFrames(1);
    input.Release(KeyCode::F);
    ASSERT_TRUE(RunUntil(
        [] { return engine::SceneManager::GetActiveScene().name() == "WorldTestAnnex"; }, 180));
    RunFrames(2);
    // A message left behind would place the player again on a later load.
    EXPECT_FALSE(SessionMessage::Has(PlayerSpawnManager::kSpawnMessage)) << "used up";
    // The earlier reference belongs to the scene just left, so the player is looked up again.
    Player& arrived = *Instance::Get<Player>();
    EXPECT_TRUE(arrived.gameObject().activeSelf());
    // The tolerance of 0.06 covers the rest height of 0.05 above the spawn point.
    EXPECT_TRUE(Near(arrived.transform().position(), {0, 0, 5}, 0.06f));

    // And back, arriving in front of the door that led here.
    FaceAndWaitForGo(arrived, {0, 0, 6.5f}, 0);
    input.Press(KeyCode::F);
    RunFrames(1);
    input.Release(KeyCode::F);
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "WorldTest"; }, 180));
    RunFrames(2);
    EXPECT_TRUE(Near(Instance::Get<Player>()->transform().position(), {4, 0, -2}, 0.06f));
}

TEST_F(TeleportTest, ASpawnKeyThatPlacesNobodyIsLoggedUsedUpAndLeavesThePlayerBe) {
    // The first two cases share one log line because neither gives a usable key: the second sends
    // the number 7 where a string is expected. The third is a proper key without a matching point,
    // and the log repeats it.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string message;
    };
    const std::string_view key = PlayerSpawnManager::kSpawnMessage;
    const Case cases[] = {
        {"Empty", [&] { SessionMessage::Send(key, std::string()); },
         "Invalid player spawn message found."},
        {"NotAKey", [&] { SessionMessage::Send(key, 7); }, "Invalid player spawn message found."},
        {"Unknown", [&] { SessionMessage::Send(key, std::string("Nowhere")); },
         "Spawn point message found but no point is match : Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of exactly one belongs to this load alone.
        log.Clear();
        // Sent before the world loads, because the message is read and used up during loading.
        c.send();
        Player& player = LoadWorld();
        const std::vector<std::string> said = log.Messages(LogLevel::Info);
        EXPECT_EQ(std::count(said.begin(), said.end(), c.message), 1);
        EXPECT_FALSE(SessionMessage::Has(key));
        EXPECT_TRUE(player.gameObject().activeSelf());
        // With no spawn point applied, the player stays at the origin, standing at its rest
        // height.
        EXPECT_TRUE(Near(player.transform().position(), {0, kRestHeight, 0}, 0.06f));
    }
}

}  // namespace
}  // namespace player_testing
