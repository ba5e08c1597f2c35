/*
 * Checks that UnholdTools returns the player and the screen to the state without a tool in hand.
 * The first test puts a held rod, switched-off detection and a set of screen objects in place,
 * makes one call and looks at the result of each. The second makes the same call with null
 * controllers and a destroyed object in the lists. Both run on the player that LoadYard provides.
 */
#include "world/player_tool_controller.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "core/instance.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/button.hpp"
#include "player/holdable/holdable_item.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/interaction/player_interaction_controller.hpp"
#include "player/player_rig.hpp"

namespace {

using engine::GameObject;

class PlayerToolControllerTest : public player_testing::PlayerRigTest {};

TEST_F(PlayerToolControllerTest, UnholdToolsPutsEveryToolAwayAndRestoresTheScreen) {
    player_testing::Player& player = LoadYard();
    auto& tools = player.gameObject().AddComponent<PlayerToolController>();
    auto* holds = Instance::Get<Ondravex::Holdable::PlayerHoldableController>();
    auto* interaction = player.GetComponent<Ondravex::Interactable::PlayerInteractionController>();
    // The test has assigned neither reference: the component already has both controllers once it
    // is added to the player's object.
    ASSERT_EQ(tools.holdableController.Get(), holds);
    ASSERT_EQ(tools.interactionController.Get(), interaction);

    Ondravex::Holdable::OXHoldableItem rod;
    rod.Key = "Rod";
    holds->Hold(&rod, {}, {}, true);
    // Makes sure the rod is really held, or the check for empty usages after the call would pass
    // without proving anything.
    ASSERT_FALSE(holds->Usages().empty());
    tools.CurrentTool = &rod;
    interaction->ToggleDetect(false);

    GameObject& wasShown = GameObject::Create("Was Shown");
    GameObject& wasHidden = GameObject::Create("Was Hidden");
    wasShown.SetActive(false);
    wasHidden.SetActive(false);
    // The flag beside each object decides whether it is shown again. Both start inactive, so only
    // the one stored with true may come back, and an object that was hidden before the tool came
    // out stays hidden.
    tools.HiddenObjects = {{&wasShown, true}, {&wasHidden, false}};
    GameObject& fightHidden = GameObject::Create("Fight Hidden");
    tools.FightHiddenObjects = {&fightHidden};
    GameObject& crosshair = GameObject::Create("Crosshair");
    GameObject& marker = GameObject::Create("Marker");
    GameObject& level = GameObject::Create("Level");
    // The level counter and its button start switched off because the call must turn them on. The
    // crosshair, marker, decoration money and fight object are left as created, since the call
    // must hide them.
    level.SetActive(false);
    GameObject& levelButton = GameObject::Create("Level Button");
    auto& button = levelButton.AddComponent<engine::Button>();
    button.SetEnabled(false);
    GameObject& decorationMoney = GameObject::Create("Decoration Money");
    tools.Crosshair = &crosshair;
    tools.FishingAreaMarker = &marker;
    tools.PlayerLevelCounter = &level;
    tools.PlayerLevelButton = &button;
    tools.DecorationMoneyCounter = &decorationMoney;

    tools.UnholdTools();

    EXPECT_FALSE(static_cast<bool>(tools.CurrentTool));
    EXPECT_TRUE(holds->Usages().empty());
    EXPECT_TRUE(wasShown.activeSelf());
    EXPECT_FALSE(wasHidden.activeSelf());
    // The list has to end empty, or a later call would apply these old flags again.
    EXPECT_TRUE(tools.HiddenObjects.empty());
    EXPECT_TRUE(interaction->DetectingInteractables);
    EXPECT_FALSE(fightHidden.activeSelf());
    EXPECT_FALSE(crosshair.activeSelf());
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(level.activeSelf());
    EXPECT_TRUE(button.enabled());
    EXPECT_FALSE(decorationMoney.activeSelf());
}

TEST_F(PlayerToolControllerTest, UnsetReferencesAndGoneObjectsAreSkipped) {
    player_testing::Player& player = LoadYard();
    auto& tools = player.gameObject().AddComponent<PlayerToolController>();
    GameObject& gone = GameObject::Create("Gone");
    tools.HiddenObjects = {{&gone, true}};
    tools.FightHiddenObjects = {&gone};
    // Destroyed only after both lists refer to it, so the call meets entries whose object no
    // longer exists.
    engine::DestroyImmediate(&gone);
    // Cleared by hand because the component finds its controllers without help, as the first test
    // shows.
    tools.holdableController = nullptr;
    tools.interactionController = nullptr;
    tools.UnholdTools();
    // A dead entry is still removed from the list, not just passed over, and no error is logged
    // for it.
    EXPECT_TRUE(tools.HiddenObjects.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
