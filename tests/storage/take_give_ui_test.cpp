// The request panel on the fish chest: the quota walk of a take request, the
// drag-and-drop excess, confirming and closing, give requests, the price
// label, and the saved chest, which never lacks what a request holds.

#include "storage/take_give_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ship_chest_fixture.hpp"
#include "storage/ox_take_price_counter.hpp"

namespace chest_testing {
namespace {

using Ondravex::Storage::ItemType;

constexpr auto kDrag = TakeGiveAction::DragAndDrop;

class PanelTest : public ChestTest {
protected:
    // The panel with this many request slots, as authored.
    void RequestSlots(int count) {
        Panel().SlotCount = count;
        Panel().Start();
    }
    void TakeOf(const std::string& key, int count) {
        ShipChest::TakeItem(&ItemOf(key), count, kDrag, true, outcome.Success(), outcome.Cancel(),
                            outcome.Invalid());
    }
    void TakeFish() {
        ShipChest::TakeItem(std::vector<ItemType>{ItemType::Of<GameFishItem>()}, kDrag, true,
                            outcome.SuccessWithList(), outcome.Cancel(), outcome.Invalid());
    }
    void Click(StorageSlot& view) { view.OnClickEvent.Invoke(); }
    // A drag of `from` released on `to`, as the slot view commits one: the
    // two contents exchanged (saving both storages), then both told.
    static void Drag(StorageSlot& from, StorageSlot& to) {
        from.Item->Switch(*to.Item);
        from.OnItemSwitch.Invoke(to);
        to.OnItemSwitch.Invoke(from);
    }
    // A drag of `from` released on a stack of its kind with room for all of it.
    static void Merge(StorageSlot& from, StorageSlot& to) {
        const Ondravex::Storage::ItemRef item = from.Item->Item;
        const int count = from.Item->Count;
        to.Item->TryInsert(item, count);
        from.Item->TryTake(*item, count);
        from.storage->Save();
        to.storage->Save();
        from.OnItemSwitch.Invoke(to);
        to.OnItemSwitch.Invoke(from);
    }
    std::vector<std::string> Requested() { return Picture(Panel().Items); }

    Outcome outcome;
};

TEST_F(PanelTest, AnItemRequestTakesNoMoreThanItsCountFromAClick) {
    Saved({"Sardine:16", "Mackerel:4"});
    Build();
    TakeOf("Sardine", 10);
    Click(ChestView(0));
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:6");
    EXPECT_EQ(Requested()[0], "Sardine:10");
    Click(ChestView(0));
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:6");
    EXPECT_EQ(Requested()[1], "");
    // Only what was asked for shows.
    EXPECT_TRUE(ChestView(1).HideItem);
    EXPECT_TRUE(Panel().GiveButton->interactable());
}

TEST_F(PanelTest, AFreeRequestCountsTwentyForEachEmptyRequestSlot) {
    ItemOf("Rope").Tag = "Junk";
    Saved({"Rope:64", "Rope:4", "Rope:10"});
    Build();
    RequestSlots(3);
    ShipChest::TakeItem(std::vector<std::string>{"Junk"}, kDrag, true, outcome.SuccessWithList());
    Click(ChestView(0));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"Rope:60", "", ""}));
    EXPECT_EQ(Picture(chest->Items)[0], "Rope:4");
    // Now 64 + 20 + 20 with 60 held: the next 4 top the first slot up.
    Click(ChestView(1));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"Rope:64", "", ""}));
    // A full request slot is passed over.
    Click(ChestView(2));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"Rope:64", "Rope:10", ""}));
}

TEST_F(PanelTest, ConfirmingHandsOverOneCollectionPerRequestSlotAndSavesOnce) {
    Saved({"Sardine:16", "Sardine:16"});
    Build();
    TakeOf("Sardine", 20);
    Click(ChestView(0));
    Click(ChestView(1));
    EXPECT_EQ(Requested()[0], "Sardine:16");
    EXPECT_EQ(Requested()[1], "Sardine:4");
    // Until the request ends, the saved chest still has all of them.
    EXPECT_EQ(SavedPicture(), std::vector<std::string>({"Sardine:16", "Sardine:16"}));
    Panel().GiveButton->Press();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    EXPECT_FALSE(chest->Active);
    EXPECT_EQ(Picture(chest->Items)[1], "Sardine:12");
    EXPECT_EQ(SavedPicture()[0], "");
    EXPECT_EQ(SavedPicture()[1], "Sardine:12");
}

TEST_F(PanelTest, TheTypedSuccessListsEachRequestSlot) {
    Saved({"Sardine:16", "Sardine:16", "Mackerel:2"});
    Build();
    TakeFish();
    Click(ChestView(0));
    Click(ChestView(1));
    Click(ChestView(2));
    Panel().ConfirmGiveItem();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success Sardine:16 Sardine:16 Mackerel:2"});
}

TEST_F(PanelTest, ClosingATakeRequestCancelsItAndPutsEveryStackBack) {
    Saved({"Sardine:16", "Mackerel:3"});
    Build();
    TakeFish();
    Click(ChestView(0));
    Click(ChestView(1));
    EXPECT_EQ(Picture(chest->Items)[0], "");
    Panel().Close();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"cancel"});
    EXPECT_EQ(Requested()[0], "");
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:16");
    EXPECT_EQ(Picture(chest->Items)[1], "Mackerel:3");
    EXPECT_EQ(SavedPicture()[0], "Sardine:16");
    RunFor(1);
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    EXPECT_FALSE(chest->Active);
}

TEST_F(PanelTest, ClickingARequestSlotPutsItsStackBackIntoTheChest) {
    Saved({"Sardine:16"});
    Build();
    TakeOf("Sardine", 10);
    Click(ChestView(0));
    Click(RequestView(0));
    EXPECT_EQ(Requested()[0], "");
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:16");
    EXPECT_FALSE(Panel().GiveButton->interactable());
}

TEST_F(PanelTest, TheSavedChestKeepsRequestedFishThroughOtherSavesUntilTheRequestEnds) {
    Saved({"Sardine:16", "Mackerel:2"});
    Build();
    TakeFish();
    Click(ChestView(0));
    ASSERT_EQ(Requested()[0], "Sardine:16");
    // A catch moved in while the panel is open saves the chest.
    ShipChest::AddItem(&ItemOf("Mackerel"), 1, TakeGiveAction::Immediate, true);
    EXPECT_EQ(Picture(chest->Items)[0], "");
    EXPECT_EQ(SavedPicture()[0], "Sardine:16");
    EXPECT_EQ(SavedPicture()[1], "Mackerel:3");
    // So does a drag between the chest and the panel.
    Drag(ChestView(1), RequestView(1));
    EXPECT_EQ(Requested()[1], "Mackerel:3");
    EXPECT_EQ(SavedPicture()[0], "Sardine:16");
    EXPECT_EQ(SavedPicture()[1], "Mackerel:3");
    Panel().ConfirmGiveItem();
    EXPECT_EQ(SavedPicture()[0], "");
    EXPECT_EQ(SavedPicture()[1], "");
}

TEST_F(PanelTest, ADraggedStackAboveTheRequestedCountSendsTheExcessBack) {
    Saved({"Sardine:16", "Mackerel:5", "Sardine:3"});
    Build();
    ShipChest::TakeItem(std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 10},
                                                    {.Item = &ItemOf("Mackerel"), .Count = 2}},
                        kDrag, true, outcome.Success());
    Drag(ChestView(0), RequestView(0));
    EXPECT_EQ(Requested()[0], "Sardine:10");
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:6");
    // Onto a request slot of another kind that is also asked for: the drag is undone.
    Drag(ChestView(1), RequestView(0));
    EXPECT_EQ(Requested()[0], "Sardine:10");
    EXPECT_EQ(Picture(chest->Items)[1], "Mackerel:5");
    // Merged onto a stack of its kind, only the excess goes back.
    Merge(ChestView(2), RequestView(0));
    EXPECT_EQ(Requested()[0], "Sardine:10");
    EXPECT_EQ(Picture(chest->Items)[2], "Sardine:3");
    int held = 0;
    for (const auto& slot : chest->Items)
        if (!ItemInfoExtension::IsEmpty(slot)) held += slot->Count;
    EXPECT_EQ(held + 10, 24);
    EXPECT_FALSE(Panel().GiveButton->interactable());
}

TEST_F(PanelTest, AGiveRequestOffersEachCollectionInItsOwnSlot) {
    std::vector<std::string> full(22, "Rope:64");
    Saved(full);
    Build();
    ShipChest::AddItem(std::vector<ItemCollection>{{.Item = &ItemOf("Sardine"), .Count = 5},
                                                   {.Item = &ItemOf("Mackerel"), .Count = 5},
                                                   {.Item = &ItemOf("Rope"), .Count = 5}},
                       kDrag, true, outcome.Success(), outcome.Cancel(), outcome.Invalid());
    EXPECT_EQ(Requested()[2], "Rope:5");
    EXPECT_FALSE(Panel().GiveButton->gameObject().activeSelf());
    Panel().TakeAllButton->Press();
    EXPECT_EQ(Requested(), (std::vector<std::string>{"", "", "Rope:5", "", "", ""}));
    EXPECT_EQ(Picture(chest->Items)[22], "Sardine:5");
    EXPECT_EQ(Picture(chest->Items)[23], "Mackerel:5");
    // Not everything was taken: no success yet, and closing cancels what is left.
    EXPECT_TRUE(outcome.heard.empty());
    Panel().Close();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"cancel"});
}

TEST_F(PanelTest, AGiveRequestTakenWholeSucceedsOnce) {
    Build();
    ShipChest::AddItem(&ItemOf("Sardine"), 20, kDrag, true, outcome.Success(), outcome.Cancel(),
                       outcome.Invalid());
    // An empty request slot takes any count.
    EXPECT_EQ(Requested()[0], "Sardine:20");
    Panel().TakeAllGift();
    Panel().Close();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:16");
    EXPECT_EQ(Picture(chest->Items)[1], "Sardine:4");
}

TEST_F(PanelTest, AStackOfThePlayersExchangedIntoAGiveRequestGoesBack) {
    Saved({"Mackerel:4"});
    Build();
    ShipChest::AddItem(&ItemOf("Sardine"), 3, kDrag, false, outcome.Success(), outcome.Cancel());
    EXPECT_FALSE(Panel().CloseButton->activeSelf());
    Drag(RequestView(0), ChestView(0));
    EXPECT_EQ(Requested()[0], "Sardine:3");
    EXPECT_EQ(Picture(chest->Items)[0], "Mackerel:4");
    Click(RequestView(0));
    EXPECT_EQ(Picture(chest->Items)[1], "Sardine:3");
    // A request that cannot be cancelled shows its close button once all is taken.
    EXPECT_TRUE(Panel().CloseButton->activeSelf());
    Panel().Close();
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"success"});
}

TEST_F(PanelTest, GiveRequestsThePanelCannotShowAreRefused) {
    Build();
    Define<GameFishItem>("Stranger", 16, 3);
    std::vector<ItemCollection> many(7, {.Item = &ItemOf("Sardine"), .Count = 1});
    ShipChest::AddItem(many, kDrag, true, outcome.Success(), outcome.Cancel(), outcome.Invalid());
    ShipChest::AddItem(&ItemOf("Stranger"), 1, kDrag, true, outcome.Success(), outcome.Cancel(),
                       outcome.Invalid());
    EXPECT_EQ(outcome.heard, (std::vector<std::string>{"invalid: Request Has More Items Than Slots",
                                                       "invalid: Request Has An Unknown Item"}));
    EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(PanelTest, ThePriceLabelSumsEachKindRoundedUp) {
    Saved({"Sardine:3", "Mackerel:1", "Mackerel:1"});
    Build();
    TakeFish();
    engine::Text& price = *Panel().GetComponent<Ondravex::Storage::OXTakePriceCounter>()->PriceText;
    EXPECT_EQ(price.text.str(), "Price : 0");
    Click(ChestView(0));
    EXPECT_EQ(price.text.str(), "Price : 32");
    Drag(ChestView(2), RequestView(2));
    Click(ChestView(1));
    // Two Mackerel in two slots are one kind: ceil(1.5 x 10), not 8 + 8.
    EXPECT_EQ(Requested()[1], "Mackerel:1");
    EXPECT_EQ(Requested()[2], "Mackerel:1");
    EXPECT_EQ(price.text.str(), "Price : 47");
}

TEST_F(PanelTest, FishReturnedFromACancelledSaleGoBackWhileItsPopupIsShown) {
    Saved({"Sardine:16", "Mackerel:2"});
    Build();
    std::vector<ItemCollection> sold;
    ShipChest::TakeItem(
        std::vector<ItemType>{ItemType::Of<GameFishItem>()}, kDrag, true,
        [&sold](const Ondravex::Storage::TakeGiveOption::ItemList& items) { sold = *items; });
    Click(ChestView(0));
    Click(ChestView(1));
    Panel().ConfirmGiveItem();
    ASSERT_EQ(sold.size(), 2u);
    // The sale's popup counts as a shown menu.
    root->ForceDisable = true;
    Outcome back;
    chest->AddItems(sold, TakeGiveAction::Immediate, true, back.Success(), back.Cancel(),
                    back.Invalid());
    EXPECT_EQ(back.heard, std::vector<std::string>{"success"});
    EXPECT_EQ(SavedPicture()[0], "Sardine:16");
    EXPECT_EQ(SavedPicture()[1], "Mackerel:2");
}

}  // namespace
}  // namespace chest_testing
