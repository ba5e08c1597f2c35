/*
 * Checks which interactable the player is offered on F, and when that offer appears, is withdrawn
 * or runs. The fixture stands the player rig on a floor next to a UI hub, and Target puts labelled
 * boxes within its view. The detector of the current view supplies the controller's candidates,
 * one of them becomes the current interactable, and the hub shows its label. Pressing F runs it,
 * which writes the label to the journal. After a collider is moved, Settle must run before the
 * offer is checked.
 */
#include "player/interaction/player_interaction_controller.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/physics/box_collider.hpp"
#include "interaction_fixture.hpp"
#include "player/interaction/box_detector.hpp"
#include "player/interaction/ox_interact_object.hpp"
#include "player/interaction/solid_raycast.hpp"
#include "player/player.hpp"
#include "scenes/prefabs/player_prefabs.hpp"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using interaction_testing::Interaction;
using interaction_testing::Journal;
using Ondravex::Interactable::BoxDetector;
using Ondravex::Interactable::OXInteractObject;
using Ondravex::Interactable::PlayerInteractionController;
using Ondravex::Interactable::SolidRaycast;
using Ondravex::PlayerController::Player;

// In first person the eyes are 1.6 m up, looking along +Z from the origin.
// The two spots ahead lie side by side, so that neither hides the other.
constexpr Vector3 kAhead{0.2f, 1.6f, 1.2f};
// The boxes of Target are 0.3 wide, so those at x = 0.2 and x = -0.2 leave a gap of 0.1 between
// them. This one is 0.5 further off, which makes the other the first choice.
constexpr Vector3 kFurtherAhead{-0.2f, 1.6f, 1.7f};
constexpr Vector3 kAway{20, 1.6f, 20};

// The hub on a bare UI root, the player rig from its prefab standing on a
// floor at the origin, and interactables that note "<label>" in the journal
// when the player interacts with them.
class PlayerInteractionTest : public interaction_testing::InteractionTest {
protected:
    PlayerInteractionTest() {
        engine::InputActionAsset::Load("input/player_actions.json");
        GameObject& floor = GameObject::Create("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0, where the player stands.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
        MakeHub();
        player =
            Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, engine::Quaternion::identity);
        RunFrames(1);
    }

    PlayerInteractionController& Controller() const {
        return *player->GetComponent<PlayerInteractionController>();
    }

    // The listener keeps its own copy of the label, since it runs long after this call. The
    // returned reference is good only as long as the game object lives, which matters in the tests
    // that destroy their targets.
    OXInteractObject& Target(std::string label, Vector3 position) {
        GameObject& object = GameObject::Create(label);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        auto& target = object.AddComponent<OXInteractObject>();
        target.label = label;
        target.OnInteracted.AddListener([this, label] { journal.push_back(label); });
        return target;
    }

    Player* player = nullptr;
    // Queries see a moved collider once a physics step has run, which a
    // 60 fps frame does not always hold.
    void Settle() { RunFrames(2); }

    Journal journal;
};

TEST_F(PlayerInteractionTest, TheRigDetectsWithTheEyesInFirstPersonAndTheBodyInThirdPerson) {
    const PlayerInteractionController& controller = Controller();
    // The casts tell the concrete detector behind each view, which the checks on the chest below
    // depend on.
    EXPECT_NE(dynamic_cast<SolidRaycast*>(controller.FirstPersonDetector.Get()), nullptr);
    EXPECT_NE(dynamic_cast<BoxDetector*>(controller.ThirdPersonDetector.Get()), nullptr);

    // Waist high and close: below the eye sweep, inside the body's reach.
    Target("Chest", {0, 0.8f, 0.7f});
    RunFrames(2);
    EXPECT_EQ(Shown("F"), "hidden");
    // The chest stays where it is. Only the view changes, so the offer that follows comes from the
    // other detector.
    player->SwitchPOV(false);
    RunFrames(2);
    EXPECT_EQ(Shown("F"), "Chest (F)");
}

TEST_F(PlayerInteractionTest, TheInteractableAheadIsOfferedOnFAndItsActionRuns) {
    OXInteractObject& door = Target("Door", kAhead);
    door.icon = Sprite("Icon_Interact_Throw");
    RunFrames(1);
    ASSERT_EQ(Shown("F"), "Door (F)");
    EXPECT_EQ(Part<engine::Image>(*ShownButton("F"), {0, 0})->sprite,
              Sprite("Icon_Interact_Throw"));
    EXPECT_EQ(Controller().currentInteractable.Get(), &door);

    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{"Door"});
    // The offer is used up by the press, although the door still stands in view.
    EXPECT_TRUE(Controller().currentInteractable.IsUnset());
    EXPECT_EQ(sounds, Journal{"Click"});
}

TEST_F(PlayerInteractionTest, LeavingWithdrawsTheOfferAndTheNextCandidateIsOfferedAtOnce) {
    OXInteractObject& near = Target("Near", kAhead);
    OXInteractObject& far = Target("Far", kFurtherAhead);
    RunFrames(1);
    // The sweep reports the nearer first, so it is the one offered.
    EXPECT_EQ(Shown("F"), "Near (F)");

    // Far was a candidate all along, so it takes over without having to be detected anew.
    near.transform().SetPosition(kAway);
    Settle();
    EXPECT_EQ(Shown("F"), "Far (F)");

    far.transform().SetPosition(kAway);
    Settle();
    EXPECT_EQ(Shown("F"), "hidden");
    EXPECT_TRUE(Controller().Interactables.empty());
    // With nothing offered, F must run nothing, not even the last interactable that was shown.
    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(PlayerInteractionTest, AfterInteractingNothingIsOfferedUntilSomethingRenewsTheCandidates) {
    struct Case {
        const char* name;
        // Each renewal gets the target that was just used, and afterwards the same target must be
        // offered again.
        std::function<void(OXInteractObject&)> renew;
    };
    const Case cases[] = {
        {"the object leaves and returns",
         [this](OXInteractObject& target) {
             target.transform().SetPosition(kAway);
             Settle();
             target.transform().SetPosition(kAhead);
         }},
        {"a menu closes",
         [this](OXInteractObject&) {
             menu->Open();
             RunFrames(1);
             menu->Shut();
         }},
        {"detection is switched off and on",
         [this](OXInteractObject&) {
             Controller().ToggleDetect(false);
             RunFrames(1);
             Controller().ToggleDetect(true);
         }},
    };
    // Spreads the used objects out, as they stay in the world. The newcomers end at z = 25, 35 and
    // 45 and the targets at x = 30, 40 and 50, so none comes to rest on another.
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        OXInteractObject& target = Target(c.name, kAhead);
        // A box created in place is offered after one frame, while a moved one gets the two frames
        // of Settle.
        RunFrames(1);
        Press(KeyCode::F);
        ASSERT_EQ(journal, Journal{c.name});
        // It stays in view, a candidate, and is not offered back.
        RunFrames(3);
        EXPECT_EQ(Shown("F"), "hidden");
        EXPECT_EQ(Controller().Interactables.size(), 1u);
        // Nor is a newcomer, while the candidates have not run out.
        OXInteractObject& newcomer = Target("Newcomer", kFurtherAhead);
        RunFrames(1);
        EXPECT_EQ(Shown("F"), "hidden");
        EXPECT_EQ(Controller().Interactables.size(), 2u);
        // Its leaving offers nothing either: it was not the one offered.
        newcomer.transform().SetPosition(kAway + Vector3{0, 0, lane + 5});
        Settle();
        EXPECT_EQ(Shown("F"), "hidden");
        EXPECT_EQ(Controller().Interactables.size(), 1u);

        c.renew(target);
        Settle();
        EXPECT_EQ(Shown("F"), std::string(c.name) + " (F)");
        Press(KeyCode::F);
        // The second entry shows that the renewed offer really runs, and is not merely displayed.
        EXPECT_EQ(journal, (Journal{c.name, c.name}));

        lane += 10;
        target.transform().SetPosition(kAway + Vector3{lane, 0, 0});
        Settle();
    }
}

TEST_F(PlayerInteractionTest, SwitchingDetectionOffWithdrawsAtOnceAndStopsIt) {
    Target("Lever", kAhead);
    RunFrames(1);
    ASSERT_EQ(Shown("F"), "Lever (F)");

    Controller().ToggleDetect(false);
    // No frame has run since the switch, so the withdrawal has to happen within ToggleDetect
    // itself and not at the next detection pass.
    EXPECT_FALSE(Interaction::Contains(Controller()));
    EXPECT_TRUE(Controller().Interactables.empty());
    // Both detectors are switched, not just the one in use, so a change of view cannot bring
    // detection back.
    EXPECT_FALSE(Controller().FirstPersonDetector->Detect);
    EXPECT_FALSE(Controller().ThirdPersonDetector->Detect);
    RunFrames(3);
    EXPECT_EQ(Shown("F"), "hidden");
    Press(KeyCode::F);
    EXPECT_EQ(journal, Journal{});

    Controller().ToggleDetect(true);
    RunFrames(1);
    EXPECT_EQ(Shown("F"), "Lever (F)");
}

TEST_F(PlayerInteractionTest, AnUnavailableInteractableIsNotOfferedAndTurningUnavailableWithdraws) {
    OXInteractObject& gate = Target("Gate", kAhead);
    gate.interactable = false;
    RunFrames(2);
    EXPECT_EQ(Shown("F"), "hidden");

    gate.interactable = true;
    RunFrames(1);
    EXPECT_EQ(Shown("F"), "Gate (F)");

    // The gate does not move. Losing its availability alone removes it from the candidates, just
    // as leaving would.
    gate.interactable = false;
    RunFrames(1);
    EXPECT_EQ(Shown("F"), "hidden");
    EXPECT_TRUE(Controller().Interactables.empty());
}

TEST_F(PlayerInteractionTest, ADestroyedInteractableCountsAsLostAndItsActionRunsNothing) {
    struct Case {
        const char* name;
        bool immediate;
    };
    const Case cases[] = {{"destroyed", false}, {"destroyed at once", true}};
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        OXInteractObject& doomed = Target("Doomed", kAhead);
        OXInteractObject& next = Target("Next", kFurtherAhead);
        RunFrames(1);
        ASSERT_EQ(Shown("F"), "Doomed (F)");

        if (c.immediate) {
            // Here no frame passes before the tap, so the controller meets an object that is
            // already gone. The doomed reference must not be used from this point on.
            engine::DestroyImmediate(&doomed.gameObject());
        } else {
            // Gone at the end of this frame, before the next pass.
            engine::Destroy(&doomed.gameObject());
            RunFrames(1);
        }
        // Tapped for the prompt still showing: nothing runs, and the next
        // candidate takes its place.
        Tap("F");
        EXPECT_EQ(journal, Journal{});
        EXPECT_EQ(Shown("F"), "Next (F)");
        RunFrames(1);
        EXPECT_EQ(Shown("F"), "Next (F)");
        ASSERT_EQ(Controller().Interactables.size(), 1u);
        // Compares the object itself and not only the count, so a leftover entry for the destroyed
        // one would be noticed.
        EXPECT_EQ(Controller().Interactables[0].Get(), &next);

        lane += 10;
        // The survivor is parked at x = 30 and then at x = 40, out of the way of the next case's
        // pair.
        next.transform().SetPosition(kAway + Vector3{lane, 0, 0});
        Settle();
        EXPECT_EQ(Shown("F"), "hidden");
    }
}

TEST_F(PlayerInteractionTest, AnInteractableThatDestroysItselfWhenUsedIsSafe) {
    struct Case {
        const char* name;
        bool immediate;
    };
    const Case cases[] = {{"destroyed", false}, {"destroyed at once", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        OXInteractObject& pickup = Target("Pickup", kAhead);
        // The object goes away from inside its own event, while the controller is still handling
        // the press. Capturing by reference is enough, as the event fires within this pass of the
        // loop.
        pickup.OnInteracted.AddListener([&pickup, &c] {
            if (c.immediate) {
                engine::DestroyImmediate(&pickup.gameObject());
            } else {
                engine::Destroy(&pickup.gameObject());
            }
        });
        RunFrames(1);
        Press(KeyCode::F);
        EXPECT_EQ(journal, Journal{"Pickup"});
        RunFrames(2);
        EXPECT_EQ(Shown("F"), "hidden");
        EXPECT_TRUE(Controller().Interactables.empty());
        EXPECT_TRUE(Controller().currentInteractable.IsUnset());

        // Detection carries on with what comes next.
        OXInteractObject& after = Target("After", kAhead);
        RunFrames(1);
        EXPECT_EQ(Shown("F"), "After (F)");
        // Clears the spot for the next case. Destroy takes effect at the end of a frame, so frames
        // must run before a new pickup is placed there.
        engine::Destroy(&after.gameObject());
        RunFrames(2);
    }
}

}  // namespace
