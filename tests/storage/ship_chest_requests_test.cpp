// The fish chest's facade requests: each action, busy or not, with items that
// fit (are held) or not, and the one answer each request gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ship_chest_fixture.hpp"
#include "ui/menu.hpp"

namespace chest_testing {
namespace {

using Ondravex::Storage::ItemType;

// One row of the request table below: how the request is made, what its callbacks should hear at
// once, what menu should be left waiting, and what slot 0 should hold.
struct RequestCase {
    std::string name;
    // Picks the facade call: true sends the row to ShipChest::AddItem, false to
    // ShipChest::TakeItem.
    bool giving;
    TakeGiveAction action;
    // When set, the chest is opened with ShipChest::Open before the request, which is what makes
    // it busy here.
    bool busy;
    // Give: whether the items fit; take: whether the chest holds them.
    bool possible;
    // The exact callbacks expected by the time the request returns. An empty list means the
    // request has no answer yet because a menu is still waiting for the player.
    std::vector<std::string> heard;
    // What is left waiting: "panel", "confirmation" or "".
    std::string waiting;
    // Slot 0 as pictured right after the request, so a row that still waits for the player keeps
    // "Sardine:10" although it was accepted.
    std::string firstSlotAfter;
};

// Joins the chest fixture to a parameter source, so each row runs in a chest and a record of its
// own and no row sees the items or menus of another.
class ChestRequestTest : public ChestTest, public ::testing::WithParamInterface<RequestCase> {};

// Runs one row from a chest holding 10 sardines in slot 0. No menu button is pressed and no frame
// is run after the request, so only its immediate effect is checked.
TEST_P(ChestRequestTest, EachActionAnswersAsTheChestAndItsMenusStand) {
    const RequestCase& c = GetParam();
    Saved({"Sardine:10"});
    Build();
    if (c.busy) ShipChest::Open();
    Outcome outcome;
    if (c.giving) {
        // Slot 0 has room for 6 more sardines and the other 23 slots for 16 each, 374 in all. So 2
        // fit and make 12, while 1000 cannot fit.
        ShipChest::AddItem(&ItemOf("Sardine"), c.possible ? 2 : 1000, c.action, true,
                           outcome.Success(), outcome.Cancel(), outcome.Invalid());
    } else {
        // With 10 held, taking 4 leaves 6, and 11 is one more than the chest has.
        ShipChest::TakeItem(&ItemOf("Sardine"), c.possible ? 4 : 11, c.action, true,
                            outcome.Success(), outcome.Cancel(), outcome.Invalid());
    }
    EXPECT_EQ(outcome.heard, c.heard);
    // The two menus are joined into one text, so a request that left both open would read
    // "panelconfirmation" and match no row. Busy rows expect "", so merely opening the chest must
    // not show the request panel.
    std::string waiting;
    if (Panel().gameObject().activeSelf()) waiting = "panel";
    if (TakeGiveConfirmation::IsOpen(*chest)) waiting += "confirmation";
    EXPECT_EQ(waiting, c.waiting);
    EXPECT_EQ(Picture(chest->Items)[0], c.firstSlotAfter);
}

// Short names for the three actions, to keep the rows readable; the later tests use them too.
constexpr auto kNow = TakeGiveAction::Immediate;
constexpr auto kAsk = TakeGiveAction::ConfirmationPopup;
constexpr auto kDrag = TakeGiveAction::DragAndDrop;
const std::vector<std::string> kSuccess = {"success"};
// Not "no result" but "no answer so far": the rows using it are those that leave the panel or the
// confirmation open.
const std::vector<std::string> kNone = {};

// Covers give and take, three actions, busy or not, possible or not. Busy is reported ahead of
// full or not held, with one exception: an immediate give that fits goes through while the chest
// is open, though an immediate take does not. A dragged give is never judged by its count, a
// dragged take is. Messages are compared letter for letter, so "Backpack Is Busy" for gives and
// "Backpack is Busy" for takes are separate expectations.
INSTANTIATE_TEST_SUITE_P(
    Requests, ChestRequestTest,
    ::testing::Values(
        RequestCase{"GiveNowFits", true, kNow, false, true, kSuccess, "", "Sardine:12"},
        RequestCase{"GiveNowFull",
                    true,
                    kNow,
                    false,
                    false,
                    {"invalid: Fish Chest Is Full"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveNowWhileBusyFits", true, kNow, true, true, kSuccess, "", "Sardine:12"},
        RequestCase{"GiveNowWhileBusyFull",
                    true,
                    kNow,
                    true,
                    false,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveAskFits", true, kAsk, false, true, kNone, "confirmation", "Sardine:10"},
        RequestCase{"GiveAskFull",
                    true,
                    kAsk,
                    false,
                    false,
                    {"invalid: Fish Chest Is Full"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveAskWhileBusyFits",
                    true,
                    kAsk,
                    true,
                    true,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveAskWhileBusyFull",
                    true,
                    kAsk,
                    true,
                    false,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveDragFits", true, kDrag, false, true, kNone, "panel", "Sardine:10"},
        RequestCase{"GiveDragAnyCount", true, kDrag, false, false, kNone, "panel", "Sardine:10"},
        RequestCase{"GiveDragWhileBusy",
                    true,
                    kDrag,
                    true,
                    true,
                    {"invalid: Backpack Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"GiveDragWhileBusyAnyCount",
                    true,
                    kDrag,
                    true,
                    false,
                    {"invalid: Backpack Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeNowHeld", false, kNow, false, true, kSuccess, "", "Sardine:6"},
        RequestCase{"TakeNowNotHeld",
                    false,
                    kNow,
                    false,
                    false,
                    {"invalid: Fish Chest Does Not Have Enough Item"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeNowWhileBusyHeld",
                    false,
                    kNow,
                    true,
                    true,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeNowWhileBusyNotHeld",
                    false,
                    kNow,
                    true,
                    false,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeAskHeld", false, kAsk, false, true, kNone, "confirmation", "Sardine:10"},
        RequestCase{"TakeAskNotHeld",
                    false,
                    kAsk,
                    false,
                    false,
                    {"invalid: Fish Chest Does Not Have Enough Item"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeAskWhileBusyHeld",
                    false,
                    kAsk,
                    true,
                    true,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeAskWhileBusyNotHeld",
                    false,
                    kAsk,
                    true,
                    false,
                    {"invalid: Fish Chest Is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeDragHeld", false, kDrag, false, true, kNone, "panel", "Sardine:10"},
        RequestCase{"TakeDragNotHeld",
                    false,
                    kDrag,
                    false,
                    false,
                    {"invalid: Backpack Does Not Have All Of The Items"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeDragWhileBusyHeld",
                    false,
                    kDrag,
                    true,
                    true,
                    {"invalid: Backpack is Busy"},
                    "",
                    "Sardine:10"},
        RequestCase{"TakeDragWhileBusyNotHeld",
                    false,
                    kDrag,
                    true,
                    false,
                    {"invalid: Backpack is Busy"},
                    "",
                    "Sardine:10"}),
    [](const ::testing::TestParamInfo<RequestCase>& param) { return param.param.name; });

// A take by tag or by type names no counts, so there is nothing to take at once or to list in a
// confirmation. Both overloads must refuse those two actions through the invalid callback alone,
// and only drag and drop opens the panel.
TEST_F(ChestTest, FreeTakesOnlyGoThroughTheRequestPanel) {
    Saved({"Sardine:10"});
    Build();
    const std::string confirmation =
        "invalid: Cannot Request Using Confirmation Popup On Free Item Constraint, Specify Item "
        "Collection or Use Drag And Drop Instead";
    const std::string immediate =
        "invalid: Cannot Request Immediate On Free Item Constraint, Specify Item Collection or "
        "Use Drag And Drop Instead";
    // Each overload gets an Outcome of its own, so a missing answer from one cannot be hidden by a
    // double answer from the other.
    for (const TakeGiveAction action : {kAsk, kNow}) {
        Outcome byTag;
        ShipChest::TakeItem(std::vector<std::string>{"Fish"}, action, true, byTag.SuccessWithList(),
                            byTag.Cancel(), byTag.Invalid());
        Outcome byType;
        ShipChest::TakeItem(std::vector<ItemType>{ItemType::Of<GameFishItem>()}, action, true,
                            byType.SuccessWithList(), byType.Cancel(), byType.Invalid());
        // The two refusals differ in wording, so the expected text has to follow the action being
        // tried.
        const std::vector<std::string> expected = {action == kAsk ? confirmation : immediate};
        EXPECT_EQ(byTag.heard, expected);
        EXPECT_EQ(byType.heard, expected);
    }
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:10");
    Outcome dragged;
    ShipChest::TakeItem(std::vector<ItemType>{ItemType::Of<GameFishItem>()}, kDrag, true,
                        dragged.SuccessWithList(), dragged.Cancel(), dragged.Invalid());
    // The panel is waiting for the player, so none of the three callbacks may have run yet.
    EXPECT_TRUE(dragged.heard.empty());
    EXPECT_TRUE(Panel().gameObject().activeSelf());
}

// Follows one confirmation from its cells through the press to the saved record, then asks a
// second time to see the menu reused.
TEST_F(ChestTest, AConfirmedGiveShowsACellPerCollectionAndAddsThemOnce) {
    Saved({"Sardine:10"});
    Build();
    Outcome outcome;
    ShipChest::AddItem(std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 1},
                                                   {.Item = &ItemOf("Mackerel"), .Count = 3},
                                                   {.Item = &ItemOf("Rope"), .Count = 1}},
                       kAsk, true, outcome.Success(), outcome.Cancel(), outcome.Invalid());
    // The cells and the buttons are reached by child index, so reordering the children in the
    // confirmation's prefab breaks this test even when the menu still works.
    engine::Transform& container = Confirmation().transform().GetChild(1).GetChild(0).GetChild(0);
    ASSERT_EQ(container.childCount(), 3);
    std::vector<bool> countsShown;
    for (int i = 0; i < 3; ++i)
        countsShown.push_back(container.GetChild(i).GetChild(0).gameObject().activeSelf());
    // A cell shows its count only above one: the counts 1, 3 and 1 give hidden, shown, hidden.
    EXPECT_EQ(countsShown, (std::vector<bool>{false, true, false}));
    // Button 0 confirms a give and button 1 a take, so only the one that suits the request is
    // shown. Button 2 shows here because the flag after the action is true; the request at the end
    // passes false and it is hidden.
    EXPECT_TRUE(ConfirmationButton(0).gameObject().activeSelf());
    EXPECT_FALSE(ConfirmationButton(1).gameObject().activeSelf());
    EXPECT_TRUE(ConfirmationButton(2).gameObject().activeSelf());

    // Pressed twice on purpose: the second press must neither add again nor answer again. Sardines
    // go from 10 to 11, not 12, and "success" is heard once.
    ConfirmationButton(0).Press();
    ConfirmationButton(0).Press();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:11");
    EXPECT_EQ(Picture(chest->Items)[1], "Mackerel:3");
    // Confirming also has to reach the storages record, without the test calling Save.
    EXPECT_EQ(SavedPicture()[1], "Mackerel:3");
    // Gives the menu time to finish closing before its active state is read.
    RunFor(1);
    EXPECT_FALSE(Confirmation().activeSelf());

    // The next request's cells replace these.
    ShipChest::AddItem(&ItemOf("Rope"), 2, kAsk, false);
    // No frame runs after the request, so the three old cells must already have left the container
    // when AddItem returns.
    EXPECT_EQ(container.childCount(), 1);
    EXPECT_FALSE(ConfirmationButton(2).gameObject().activeSelf());
}

// The chest is never opened here: the waiting confirmation alone makes it busy. Each later request
// asks for one sardine, which would otherwise be possible, so busy is the only ground for refusing
// it.
TEST_F(ChestTest, AnOpenConfirmationIsBusyForEveryOtherRequest) {
    Saved({"Sardine:10"});
    Build();
    Outcome first;
    ShipChest::TakeItem(&ItemOf("Sardine"), 2, kAsk, true, first.Success(), first.Cancel(),
                        first.Invalid());
    Outcome now;
    ShipChest::TakeItem(&ItemOf("Sardine"), 1, kNow, true, now.Success(), now.Cancel(),
                        now.Invalid());
    Outcome ask;
    ShipChest::AddItem(&ItemOf("Sardine"), 1, kAsk, true, ask.Success(), ask.Cancel(),
                       ask.Invalid());
    Outcome drag;
    ShipChest::TakeItem(&ItemOf("Sardine"), 1, kDrag, true, drag.Success(), drag.Cancel(),
                        drag.Invalid());
    EXPECT_EQ(now.heard, std::vector<std::string>{"invalid: Fish Chest Is Busy"});
    EXPECT_EQ(ask.heard, std::vector<std::string>{"invalid: Fish Chest Is Busy"});
    EXPECT_EQ(drag.heard, std::vector<std::string>{"invalid: Backpack is Busy"});
    // The first request is still the one asked, and is answered once.
    ConfirmationButton(1).Press();
    EXPECT_EQ(first.heard, std::vector<std::string>{"success"});
    // 10 less the 2 of the first request. Had any refused request gone through as well, the count
    // would differ.
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:8");
}

// The check made when a request is asked is not enough, since the chest can change while the
// confirmation is open. Both halves change it through the chest's own methods, which work although
// the facade would answer busy.
TEST_F(ChestTest, AConfirmationIsCheckedAgainWhenThePlayerConfirms) {
    Saved({"Sardine:10"});
    Build();
    Outcome take;
    ShipChest::TakeItem(&ItemOf("Sardine"), 5, kAsk, true, take.Success(), take.Cancel(),
                        take.Invalid());
    // Leaves 2 of the 10 sardines, so the 5 that were held when the request was asked no longer
    // are.
    chest->TakeItem("Sardine", 8);
    ConfirmationButton(1).Press();
    EXPECT_EQ(take.heard,
              std::vector<std::string>{"invalid: Fish Chest Does Not Have Enough Item"});
    // Still the 2 left by the direct take: a refused confirmation takes nothing, not even the part
    // that is there.
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:2");
    // Lets the first confirmation finish closing, since an open one would make the next request
    // busy.
    RunFor(1);

    Outcome give;
    // Slot 0 still holds 2 sardines, so 23 of the 24 slots are empty and 16 * 23 = 368 mackerel
    // fill them exactly.
    ShipChest::AddItem(&ItemOf("Mackerel"), 16 * 23, kAsk, true, give.Success(), give.Cancel(),
                       give.Invalid());
    // The request must first be accepted as fitting, or the refusal below would prove nothing
    // about the second check.
    ASSERT_TRUE(TakeGiveConfirmation::IsOpen(*chest));
    // One rope occupies a whole slot, leaving 22 for an amount that needs 23.
    chest->AddItem(&ItemOf("Rope"), 1);
    ConfirmationButton(0).Press();
    EXPECT_EQ(give.heard, std::vector<std::string>{"invalid: Fish Chest Is Full"});
    // The rope went into slot 1, so the first mackerel would have landed here. Empty means that
    // the refused give added no part of itself.
    EXPECT_EQ(Picture(chest->Items)[2], "");
}

TEST_F(ChestTest, AConfirmationClosedByItsBackdropIsCancelled) {
    Saved({"Sardine:10"});
    Build();
    Outcome outcome;
    ShipChest::TakeItem(&ItemOf("Sardine"), 5, kAsk, true, outcome.Success(), outcome.Cancel(),
                        outcome.Invalid());
    // Closes the menu through its own component instead of a button, so the request hears neither
    // success nor a refusal.
    Confirmation().GetComponent<Ondravex::UI::Menu>()->Close();
    RunFor(1);
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(TakeGiveConfirmation::IsOpen(*chest));
    // The request was already answered by its cancel, so a late press on its button must not take
    // the 5 sardines.
    ConfirmationButton(1).Press();
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:10");
}

// Either entry alone could be met from 5 sardines, but together they need 6. Counts of one kind
// must be summed before they are compared, and a refused take must not remove the first 3.
TEST_F(ChestTest, ATakeOfOneKindListedTwiceNeedsBothCounts) {
    Saved({"Sardine:5"});
    Build();
    Outcome outcome;
    ShipChest::TakeItem(std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 3},
                                                    {.Item = &ItemOf("Sardine"), .Count = 3}},
                        kNow, true, outcome.Success(), outcome.Cancel(), outcome.Invalid());
    EXPECT_EQ(outcome.heard,
              std::vector<std::string>{"invalid: Fish Chest Does Not Have Enough Item"});
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:5");
}

// The list holds one reference per piece, so a kind that appears twice is given as a count of 2.
// The groups land in the order their kinds first appear.
TEST_F(ChestTest, ListsOfItemsAreGroupedBeforeTheyAreGiven) {
    Build();
    const std::vector<Ondravex::Storage::ItemRef> items = {&ItemOf("Sardine"), &ItemOf("Sardine"),
                                                           &ItemOf("Mackerel")};
    Outcome outcome;
    ShipChest::AddItem(items, kNow, true, outcome.Success());
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:2");
    EXPECT_EQ(Picture(chest->Items)[1], "Mackerel:1");
    // The same list is grouped for a take as well, so both sardines leave together and slot 0 ends
    // empty.
    ShipChest::TakeItem(items, kNow, true, outcome.Success());
    EXPECT_EQ(Picture(chest->Items)[0], "");
}

// On an empty chest of 24 slots, 16 * 24 = 384 sardines are the exact limit and 385 are one too
// many. Nothing is held, so a check of what is held would fail the first call.
TEST_F(ChestTest, ItemsEnoughAsksWhetherTheyFitNotWhetherTheyAreHeld) {
    Build();
    EXPECT_TRUE(ShipChest::ItemsEnough(
        std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 16 * 24}}));
    EXPECT_FALSE(ShipChest::ItemsEnough(
        std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 16 * 24 + 1}}));
}

// This overload takes from one slot view instead of searching the chest, and it works while the
// chest is open, when takes by item are refused as busy.
TEST_F(ChestTest, TakingFromASlotNeedsThatManyInIt) {
    Saved({"Sardine:1"});
    Build();
    ShipChest::Open();
    Outcome outcome;
    ShipChest::TakeItem(ChestView(0), 2, outcome.Success(), outcome.Invalid());
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"invalid: Not Enough Item In The Slot"});
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:1");
    ShipChest::TakeItem(ChestView(0), 1, outcome.Success(), outcome.Invalid());
    // Only the last entry is read, because this Outcome still holds the refusal from the first
    // try.
    EXPECT_EQ(outcome.heard.back(), "success");
    EXPECT_EQ(Picture(chest->Items)[0], "");
    // The slot, its saved copy and its view must all agree that it is empty.
    EXPECT_EQ(SavedPicture()[0], "");
    EXPECT_TRUE(ChestView(0).IsEmpty());
}

}  // namespace
}  // namespace chest_testing
