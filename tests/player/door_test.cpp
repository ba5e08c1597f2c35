/*
 * Checks a door that opens while the player or a tagged object is near it and closes when the last
 * of them has left. The fixture loads the world, looks up the door and writes each state change
 * into a journal, so tests can see how often it switched as well as where it ended. After a body
 * is moved, frames have to run before the door is checked, because it reacts to its trigger and
 * not to the position change itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "player/doors/door_controller.hpp"
#include "player/doors/simple_door_leaf.hpp"
#include "world_rig.hpp"

namespace player_testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::PlayerController::Doors::DoorController;
using Ondravex::PlayerController::Doors::SimpleDoorLeaf;

constexpr Vector3 kInDoorway{0, 0, 7};
constexpr Vector3 kAway{0, 0, 0};

class DoorTest : public WorldRigTest {
protected:
    // This works only because player is declared before door: members are initialised in
    // declaration order, and the door can be looked up only once LoadWorld() has run.
    DoorTest() : player(LoadWorld()), door(*Named("Door").GetComponent<DoorController>()) {
        door.OnStateChanged.AddListener(
            [this](bool opened) { journal.push_back(opened ? "opened" : "closed"); });
    }

    // A body that moves, so the door's trigger hears it.
    GameObject& Body(const std::string& tag, Vector3 position) {
        GameObject& body = GameObject::Create("Body " + tag);
        body.tag = tag;
        body.transform().SetPosition(position);
        body.AddComponent<engine::BoxCollider>().SetSize({0.5f, 1.5f, 0.5f});
        // Kinematic, so the body stays where a test puts it instead of falling or being pushed.
        body.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return body;
    }

    Player& player;
    DoorController& door;
    std::vector<std::string> journal;
};

TEST_F(DoorTest, ThePlayerNearOpensItWithItsSoundAndLeavingClosesIt) {
    EXPECT_FALSE(door.Opened);
    player.SnapTo(kInDoorway, engine::Quaternion::identity);
    // Listen() also runs the frames in which the door reacts, so no separate RunFrames() is
    // needed.
    const std::vector<std::string> opening = Listen(3);
    EXPECT_TRUE(door.Opened);
    EXPECT_EQ(journal, std::vector<std::string>{"opened"});
    EXPECT_NE(std::find(opening.begin(), opening.end(), "door_open"), opening.end());

    player.SnapTo(kAway, engine::Quaternion::identity);
    const std::vector<std::string> closing = Listen(3);
    EXPECT_FALSE(door.Opened);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_NE(std::find(closing.begin(), closing.end(), "door_close"), closing.end());
}

TEST_F(DoorTest, OnlyThePlayerAndObjectsWithAnOpenerTagOpenIt) {
    struct Case {
        const char* tag;
        bool opens;
    };
    const Case cases[] = {{"Untagged", false}, {"Crate", false}, {"DoorOpener", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& body = Body(c.tag, {0, 0.75f, 8});
        RunFrames(3);
        EXPECT_EQ(door.Opened, c.opens);
        engine::Destroy(&body);
        // Destroying the body does not close the door at once, as the sweep test below shows, so
        // it is closed by hand. Otherwise one case could leave it open for the next.
        door.ToggleState(false);
        RunFrames(1);
    }
}

TEST_F(DoorTest, ItStaysOpenUntilTheLastOneNearItHasLeft) {
    GameObject& opener = Body("DoorOpener", {1, 0.75f, 9});
    RunFrames(3);
    Put(player, kInDoorway);
    ASSERT_TRUE(door.Opened);

    Put(player, kAway);
    EXPECT_TRUE(door.Opened) << "the opener is still in the doorway";
    opener.transform().SetPosition({0, 0.75f, -5});
    RunFrames(3);
    EXPECT_FALSE(door.Opened);
    // Two visitors give a single "opened": the second arrival and the first departure report no
    // change.
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(DoorTest, AnOpenerDestroyedInsideClosesItAtTheNextSweep) {
    GameObject& opener = Body("DoorOpener", {0, 0.75f, 8});
    RunFrames(3);
    ASSERT_TRUE(door.Opened);
    engine::Destroy(&opener);
    // Stops half a second short of a full interval; the further second then carries the time half
    // a second past it, so one sweep must have happened.
    RunFor(DoorController::kRefreshInterval - 0.5f);
    EXPECT_TRUE(door.Opened) << "a destroyed body says nothing on its way out";
    RunFor(1);
    EXPECT_FALSE(door.Opened);
}

TEST_F(DoorTest, TheLeafSwingsPastItsOpenPoseAndSettlesThere) {
    SimpleDoorLeaf& leaf =
        *door.transform().GetChild(0).gameObject().GetComponent<SimpleDoorLeaf>();
    Put(player, kInDoorway);
    ASSERT_TRUE(door.Opened);
    float widest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames(1);
        // The leaf opens towards negative yaw, and localEulerAngles reports -100 as 260. Taking it
        // from 360 gives the opening angle, 100 when settled and more during the overshoot.
        widest = std::max(widest, 360 - leaf.transform().localEulerAngles().y);
    }
    EXPECT_GT(widest, 100.5f) << "the elastic ease overshoots";
    EXPECT_NEAR(leaf.transform().localEulerAngles().y, 260, 0.01f);

    Put(player, kAway);
    // Closing has to be complete within the same duration as opening.
    RunFor(leaf.OpenDuration);
    EXPECT_NEAR(Yaw(leaf.transform()), 0, 0.01f);

    // The editor's buttons set the pose at once.
    leaf.ForceOpen();
    EXPECT_NEAR(Yaw(leaf.transform()), -100, 0.01f);
    leaf.ForceClose();
    EXPECT_NEAR(Yaw(leaf.transform()), 0, 0.01f);
}

}  // namespace
}  // namespace player_testing
