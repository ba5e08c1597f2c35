/*
 * Checks the chest itself apart from its request rules: how it loads and saves, what it shows when
 * opened, and how dropped fish return to it. Most tests place a saved entry first and then build
 * the scene, because the chest reads its capacity and its slots while starting up. They then open
 * it or change it and compare the slots, the labels and the storages record. At the default
 * capacity level the chest has 24 slots.
 */
#include "storage/ship_chest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quest/quest_data.hpp"
#include "shell/ship_data.hpp"
#include "ship_chest_fixture.hpp"
#include "storage/ship_chest_pickable_item.hpp"

namespace chest_testing {
namespace {

// Looks for the event key in the quest record, which is where opening the chest leaves its trace.
bool QuestEventSaved(const std::string& key) {
    for (const auto& saved :
         Ondravex::Data::GameData::Get<Ondravex::Quest::QuestData>().SavedEvents)
        if (saved.EventKey == key) return true;
    return false;
}

TEST_F(ChestTest, ItsSlotCountComesFromTheSavedCapacityLevel) {
    // Has to be set before Build, since the slot count is settled when the chest loads. Level 2
    // gives 30 slots.
    Ondravex::Data::GameData::Get<ShipData>().CapacityLevel = 2;
    ShipChest& made = Build();
    EXPECT_EQ(made.SlotCount, 30);
    EXPECT_EQ(made.Items.size(), 30u);
    EXPECT_EQ(made.slots.size(), 30u);
}

// Thirty saved slots exceed the default 24. The chest grows to hold them instead of cutting off
// the last 6, and the counter follows the real number.
TEST_F(ChestTest, ASavedEntryLargerThanTheCapacityLoadsWhole) {
    Saved(std::vector<std::string>(30, "Sardine:1"));
    ShipChest& made = Build();
    EXPECT_EQ(made.Items.size(), 30u);
    ShipChest::Open();
    EXPECT_EQ(made.SlotCounterText->text.str(), "30/30");
}

TEST_F(ChestTest, OpeningWritesTheCounterAndReportsTheQuestEvent) {
    Saved({"Sardine:3", "", "Mackerel:1", "Rope:2", "", "Sardine:16", "Sardine:1"});
    ShipChest& made = Build();
    // Opened with a filter and these flags, the chest neither writes its counter nor reports the
    // event; the plain Open below does both.
    ShipChest::Open([](const ItemInfo&) { return true; }, {}, true, true);
    EXPECT_EQ(made.SlotCounterText->text.str(), "");
    EXPECT_FALSE(QuestEventSaved("Player_Open_Ship_Chest"));
    ShipChest::Close();
    ShipChest::Open();
    EXPECT_TRUE(made.Active);
    // Seven slots were saved and two of them are empty, so 5 of the 24 are in use. Stacks are
    // counted as slots, whatever their size.
    EXPECT_EQ(made.SlotCounterText->text.str(), "5/24");
    EXPECT_TRUE(QuestEventSaved("Player_Open_Ship_Chest"));
    // Written at opening only.
    made.AddItem(&ItemOf("Rope"), 1);
    EXPECT_EQ(made.SlotCounterText->text.str(), "5/24");
}

TEST_F(ChestTest, SlotsShowSalePricesOfOnePieceWhileTheRequestPanelIsShown) {
    Saved({"Sardine:3", "Sardine:1", "Rope:5", ""});
    Build();
    EXPECT_EQ(Label(ChestView(0)), "3");
    EXPECT_EQ(Label(ChestView(1)), "(hidden)");
    EXPECT_EQ(Label(ChestView(2)), "5");

    Outcome outcome;
    ShipChest::TakeItem(
        std::vector<Ondravex::Storage::ItemType>{Ondravex::Storage::ItemType::Of<GameFishItem>()},
        TakeGiveAction::DragAndDrop, true, outcome.SuccessWithList(), outcome.Cancel(),
        outcome.Invalid());
    ASSERT_TRUE(Panel().gameObject().activeSelf());
    // One sardine, priced 7, shows 11 here, and slots holding 3 and 1 show the same: the label is
    // for one piece, not for the stack.
    EXPECT_EQ(Label(ChestView(0)), "11");
    EXPECT_EQ(Label(ChestView(1)), "11");
    // Filtered out.
    EXPECT_EQ(Label(ChestView(2)), "(hidden)");
    EXPECT_EQ(Label(ChestView(3)), "(hidden)");
    Panel().Close();
    RunFor(1);
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"cancel"});
    // The views are redrawn by hand, so the labels read below come from the state after the panel
    // has closed.
    for (const engine::Ref<StorageSlot>& view : chest->slots) view->UpdateVisual();
    EXPECT_EQ(Label(ChestView(0)), "3");
    EXPECT_EQ(Label(ChestView(1)), "(hidden)");

    // A give request shows every slot; what is not a fish keeps its count.
    ShipChest::AddItem(&ItemOf("Mackerel"), 2, TakeGiveAction::DragAndDrop, true);
    ASSERT_TRUE(Panel().gameObject().activeSelf());
    EXPECT_EQ(Label(ChestView(0)), "11");
    EXPECT_EQ(Label(ChestView(2)), "5");
    EXPECT_EQ(Label(ChestView(3)), "(hidden)");
}

TEST_F(ChestTest, TheFirstSaveAppendsTheEntryAndLaterSavesRewriteIt) {
    // Another storage's entry comes first, so the chest must find its own by key and leave this
    // one in place.
    Record().ExternalDatas.push_back({.StorageKey = "Crate", .Items = {}});
    ShipChest& made = Build();
    made.AddItem(&ItemOf("Sardine"), 2);
    ASSERT_EQ(Record().ExternalDatas.size(), 2u);
    EXPECT_EQ(Record().ExternalDatas[1].StorageKey, "ShipChest");
    made.AddItem(&ItemOf("Mackerel"), 1);
    ASSERT_EQ(Record().ExternalDatas.size(), 2u);
    EXPECT_EQ(SavedPicture()[0], "Sardine:2");
    EXPECT_EQ(SavedPicture()[1], "Mackerel:1");
}

TEST_F(ChestTest, NothingIsDroppedFromTheChestAndADroppedFishGoesBackIn) {
    Saved({"Sardine:2"});
    Build();
    ShipChest::Open([](const ItemInfo&) { return true; }, {}, true, true);
    for (const engine::Ref<StorageSlot>& view : chest->slots) EXPECT_FALSE(view->CanDropItem);
    ShipChest::Close();

    engine::GameObject& lying = engine::GameObject::Create("Dropped Sardine");
    // A reference that turns false once the object is destroyed, which a plain pointer could not
    // show.
    const engine::Ref<engine::GameObject> stillLying(&lying);
    auto& dropped = lying.AddComponent<ShipChestPickableItem>();
    dropped.item = &ItemOf("Sardine");
    dropped.itemCount = 3;
    dropped.Pickup();
    // Gives the engine a frame to remove the object that was picked up.
    RunFrames(1);
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:5");
    EXPECT_FALSE(stillLying);
}

}  // namespace
}  // namespace chest_testing
