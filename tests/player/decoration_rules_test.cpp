/*
 * Checks the rules for buying, placing, moving and removing decorations as the player meets them:
 * aim, click, and see which actions are offered. Most tests load a room, start a hold, aim and
 * then click, and that order matters because a click acts on what is held and aimed at. Results
 * are read from the live list in manager->ObjectDataRefs, the saved list in
 * Record().DecorationObjects and the player's money, which have to change together or not at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoration_fixture.hpp"
#include "engine/app/application.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "world/player_tool_controller.hpp"

namespace decoration_testing {
namespace {

constexpr const char* kPlaced = "Decoration_Placed";

// Aims the tool at a placed decoration.
class DecorationToolTest : public DecorationTest {
protected:
    // A placed crate's position is the floor spot itself, within the 0.05 the move test allows, so
    // the aim point is raised by 0.4 to meet the body and not the floor under it.
    void AimAt(const GameObject& decoration) {
        Aim(decoration.transform().position() + Vector3{0, 0.4f, 0});
    }
    // An index the popup does not have throws from at(). The button must have a Text to find, as
    // the lookup result is used without a check.
    static std::string ButtonLabel(const Ondravex::UI::Popup::PopupMenu& popup, int index) {
        return popup.Buttons.at(static_cast<std::size_t>(index))
            ->GetComponentInChildren<engine::Text>()
            ->text;
    }
};

TEST_F(DecorationToolTest, DestroyingRefundsTheWholePartOfHalfThePriceAfterAsking) {
    struct Case {
        const char* item;
        Vector3 at;
        int refund;
        std::string message;
    };
    // The crate costs 999, the amount the purchase test below needs, so half is 499.5 and 499 is
    // paid back. The lantern's half price has a whole part of 0, and the question is still asked,
    // with $0 in it.
    const std::vector<Case> cases = {
        {"WoodenCrate", kFloorSpot, 499, "Remove this decoration? You get $499 back."},
        {"HangingLantern", kCeilingSpot, 0, "Remove this decoration? You get $0 back."},
    };
    LoadRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        GameObject* placed = Place(c.item, c.at);
        ASSERT_NE(placed, nullptr);
        const engine::Ref<GameObject> placedRef(placed);
        // Read after placing, so that the removal alone can account for a difference.
        const std::uint64_t before = MoneyNow();
        Hold("DecorationTool");
        // The ceiling spot is aimed at directly, since raising the point by 0.4 would put it above
        // the ceiling surface.
        Aim(c.at == kCeilingSpot ? c.at : placed->transform().position() + Vector3{0, 0.4f, 0});
        ASSERT_TRUE(Offered("Destroy"));
        RightClick();

        auto* popup = ShownPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TitleText->text, "Remove Decoration");
        EXPECT_EQ(popup->Texts.at(0)->text, c.message);
        EXPECT_EQ(popup->Images.at(0)->sprite.Get(), Item(c.item).Icon.Get());
        EXPECT_EQ(ButtonLabel(*popup, 0), "Remove");
        EXPECT_EQ(ButtonLabel(*popup, 1), "Cancel");
        // Opening the popup pays nothing; the refund belongs to the press of the Remove button.
        EXPECT_EQ(MoneyNow(), before);
        popup->Buttons.at(0)->Press();

        EXPECT_EQ(MoneyNow(), before + static_cast<std::uint64_t>(c.refund));
        EXPECT_TRUE(manager->ObjectDataRefs.empty());
        EXPECT_TRUE(Record().DecorationObjects.empty());
        // Money and both lists are checked right after the press, while the popup may need more
        // frames to close. Once those have run, placedRef reads false and the raw pointer must not
        // be followed any more.
        EXPECT_TRUE(RunUntil([] { return ShownPopup() == nullptr; }));
        EXPECT_FALSE(static_cast<bool>(placedRef));
        EXPECT_FALSE(Offered("Destroy"));
        // Lets go of the tool so that the next case places its item from an empty hold.
        holds->UnholdAll();
        RunFrames(1);
    }
}

TEST_F(DecorationToolTest, CancellingTheRefundLeavesMoneyAndDecorationAndOffersDestroyAgain) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    const std::uint64_t before = MoneyNow();
    Hold("DecorationTool");
    AimAt(*crate);
    RightClick();
    auto* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    // Button 1 is Cancel, as the labels in the test above establish.
    popup->Buttons.at(1)->Press();
    EXPECT_TRUE(RunUntil([] { return ShownPopup() == nullptr; }));
    EXPECT_EQ(MoneyNow(), before);
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
    EXPECT_EQ(Record().DecorationObjects.size(), 1u);
    // The aim has not moved since the popup opened, so both offers must come back without the
    // player looking away first.
    EXPECT_TRUE(Offered("Destroy"));
    EXPECT_TRUE(Offered("Move"));
    EXPECT_FALSE(Offered("Cancel"));
}

TEST_F(DecorationToolTest, TheToolOffersNoCancelAndDestroyOnlyOnADecoration) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    Hold("DecorationTool");
    Aim(kOtherFloorSpot);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_FALSE(Offered("Cancel"));
    EXPECT_FALSE(Offered("Destroy"));
    EXPECT_FALSE(Offered("Place"));
    // Looks at the binding itself and not only at the offered labels: away from a decoration the
    // tool leaves the right button unclaimed.
    EXPECT_FALSE(Interaction::ContainsBinding("RMouse"));

    AimAt(*crate);
    EXPECT_TRUE(Offered("Destroy"));
    EXPECT_TRUE(Offered("Move"));
    Aim(kOtherFloorSpot);
    EXPECT_FALSE(Offered("Destroy"));
    EXPECT_FALSE(Offered("Move"));
    EXPECT_FALSE(Offered("Cancel"));
    // Looking at a decoration may change its material, but looking away has to restore the placed
    // look.
    EXPECT_EQ(MaterialOf(crate), kPlaced);
}

TEST_F(DecorationToolTest, MovingPlacesACopyAndRemovesTheOriginal) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    const engine::Ref<GameObject> crateRef(crate);
    const std::uint64_t money = MoneyNow();
    Hold("DecorationTool");
    AimAt(*crate);
    Click();
    EXPECT_TRUE(controller->movingDecoration);
    // The original is only hidden during the move, which is what lets an abandoned move bring it
    // back.
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(controller->currentDecorationItem.Get(), &Item("WoodenCrate"));
    ASSERT_NE(Preview(), nullptr);

    Aim(kOtherFloorSpot);
    Click();
    EXPECT_FALSE(controller->movingDecoration);
    ASSERT_EQ(manager->ObjectDataRefs.size(), 1u);
    GameObject* moved = manager->ObjectDataRefs.front().Object.Get();
    ASSERT_NE(moved, nullptr);
    // The moved crate is a new object, so pointers to the old one do not carry over. Here the old
    // pointer is compared and never followed.
    EXPECT_NE(moved, crate);
    EXPECT_TRUE(player_testing::Near(moved->transform().position(), kOtherFloorSpot, 0.05f));
    ASSERT_EQ(Record().DecorationObjects.size(), 1u);
    // The record keeps the pose relative to the surface, so it is compared with the local
    // position, while the aimed spot above is a world position.
    EXPECT_TRUE(player_testing::Near(Record().DecorationObjects.front().Position,
                                     moved->transform().localPosition(), 1e-4f));
    EXPECT_EQ(MoneyNow(), money);
    // Destruction is not expected to be finished at the click; two frames pass before the
    // reference has to be empty.
    RunFrames(2);
    EXPECT_FALSE(static_cast<bool>(crateRef));
}

TEST_F(DecorationToolTest, AMoveReleasedUnplacedShowsTheDecorationAgain) {
    LoadRoom();
    GameObject* crate = Place("WoodenCrate", kFloorSpot);
    ASSERT_NE(crate, nullptr);
    Hold("DecorationTool");
    AimAt(*crate);
    Click();
    ASSERT_FALSE(crate->activeSelf());
    holds->UnholdAll();
    // No frame runs in between, so the crate must be shown again within UnholdAll() itself.
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FALSE(controller->movingDecoration);
    EXPECT_EQ(Record().DecorationObjects.size(), 1u);
}

TEST_F(DecorationTest, ABoughtDecorationIsChargedOnceWhenPlaced) {
    LoadRoom();
    std::vector<std::string> journal;
    // The first callback runs as soon as the hold starts, the second only after a successful
    // placement, which is the moment a purchase is charged.
    controller->Hold(
        Item("WoodenCrate"), [&] { journal.push_back("started"); },
        [&] { journal.push_back("placed"); });
    EXPECT_EQ(journal, std::vector<std::string>{"started"});
    ASSERT_TRUE(Holding());
    Aim(kFloorSpot);
    Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "placed"}));
    // The callback must be dropped after its first use. Otherwise the second placement below,
    // which passes none, would run it again and leave three entries in the journal.
    EXPECT_FALSE(static_cast<bool>(controller->OnPlaced));

    ASSERT_NE(Place("WoodenCrate", kOtherFloorSpot), nullptr);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(DecorationTest, ACancelledPurchaseIsNeverChargedByALaterPlacement) {
    LoadRoom();
    int charged = 0;
    controller->Hold(Item("WoodenCrate"), {}, [&] { ++charged; });
    Aim(kFloorSpot);
    // A right click cancels the hold, and the payment callback has to go with it. The painting
    // placed next would otherwise be charged as the crate.
    RightClick();
    ASSERT_FALSE(Holding());
    EXPECT_FALSE(static_cast<bool>(controller->OnPlaced));

    ASSERT_NE(Place("SeaPainting", kWallSpot), nullptr);
    EXPECT_EQ(charged, 0);

    // Nor by a move.
    Hold("DecorationTool");
    // This purchase ends through UnholdAll() and not through a right click, so both ways of
    // dropping a hold are covered. The move that follows also ends in a placement, which must find
    // no callback left over.
    controller->Hold(Item("WoodenCrate"), {}, [&] { ++charged; });
    holds->UnholdAll();
    Hold("DecorationTool");
    Aim(kWallSpot);
    Click();
    ASSERT_TRUE(controller->movingDecoration);
    Aim({1, 1.6f, 5});
    Click();
    EXPECT_EQ(charged, 0);
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
}

TEST_F(DecorationTest, APurchaseTheMoneyNoLongerCoversIsNotPlaced) {
    LoadRoom();
    int charged = 0;
    controller->Hold(Item("WoodenCrate"), {}, [&] { ++charged; });
    Aim(kFloorSpot);
    // The money falls after the hold began, so the price has to be checked at the click and not
    // only when the purchase starts.
    SetMoney(998);
    Click();
    EXPECT_EQ(charged, 0);
    EXPECT_TRUE(manager->ObjectDataRefs.empty());
    EXPECT_TRUE(Record().DecorationObjects.empty());
    // A refused placement keeps the hold and its callback, so the player can try again once the
    // money is there.
    EXPECT_TRUE(Holding());
    EXPECT_TRUE(Offered("Place"));
    EXPECT_TRUE(Offered("Cancel"));

    // Exactly the price is enough: 998 is refused and 999 is accepted.
    SetMoney(999);
    Click();
    EXPECT_EQ(charged, 1);
    EXPECT_EQ(manager->ObjectDataRefs.size(), 1u);
}

TEST_F(DecorationTest, HiddenObjectsComeBackAsTheyWereWhenTheHoldEnds) {
    LoadRoom();
    GameObject& shown = *controller->DisabledObjects.at(0);
    GameObject& alreadyHidden = GameObject::Create("Already Hidden");
    alreadyHidden.SetActive(false);
    // Added before the hold starts, because the state to return to is the one each object had at
    // that moment. Showing everything at the end would wrongly reveal this one.
    controller->DisabledObjects.emplace_back(&alreadyHidden);

    Hold("WoodenCrate");
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(alreadyHidden.activeSelf());
    holds->UnholdAll();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(alreadyHidden.activeSelf());
    // The remembered states must be emptied, so that the next hold starts from fresh ones.
    EXPECT_TRUE(controller->DisabledObjectStates.empty());

    // The tool hides nothing.
    Hold("DecorationTool");
    EXPECT_TRUE(shown.activeSelf());
}

TEST_F(DecorationTest, ReleasingTheToolPutsEveryToolAway) {
    LoadRoom();
    auto* tools = player->GetComponent<PlayerToolController>();
    ASSERT_NE(tools, nullptr);
    GameObject& crosshair = GameObject::Create("Crosshair");
    tools->Crosshair = &crosshair;
    Hold("DecorationTool");
    // Set directly to stand for a tool in use, so that the release has something to clear.
    tools->CurrentTool = &Item("DecorationTool");
    holds->UnholdAll();
    EXPECT_FALSE(static_cast<bool>(tools->CurrentTool));
    EXPECT_FALSE(crosshair.activeSelf());
    EXPECT_FALSE(Holding());
}

TEST_F(DecorationTest, TheDeveloperKeysActOnlyInDeveloperMode) {
    LoadRoom();
    input.Hold(engine::KeyCode::Q, 0);
    RunFrames(1);
    EXPECT_FALSE(Holding());

    engine::Application::SetDeveloperMode(true);
    input.Hold(engine::KeyCode::Q, 0);
    RunFrames(1);
    ASSERT_TRUE(Holding());
    const auto* held = controller->currentDecorationItem.Get();
    ASSERT_NE(held, nullptr);
    // The test leaves open which decoration the key picks, as long as it is not the tool.
    EXPECT_NE(held, &Item("DecorationTool"));
    input.Hold(engine::KeyCode::E, 0);
    RunFrames(1);
    EXPECT_FALSE(Holding());

    // The mode is set through a static call and is not tied to this fixture, so it is switched off
    // again. The same key that released the hold above must now leave it alone.
    engine::Application::SetDeveloperMode(false);
    Hold("WoodenCrate");
    input.Hold(engine::KeyCode::E, 0);
    RunFrames(1);
    EXPECT_TRUE(Holding());
}

}  // namespace
}  // namespace decoration_testing
