// External storages and their panel as the player meets them: the keyed
// entry they load from and save into beside the backpack, the sample chest's
// first run, stacks moved both ways between the inventory and the panel
// (through the scripted mouse), the views rebuilt per opening, and the
// storage's events joined once per shown storage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/ui/button.hpp"
#include "storage/external_storage_ui.hpp"
#include "storage_sample_fixture.hpp"

namespace {

using storage_testing::Backpack;
using storage_testing::Content;
using storage_testing::Contents;
using storage_testing::ExternalStorage;
using storage_testing::SampleTest;
using storage_testing::StorageData;

using ExternalStorageTest = SampleTest;

// Moves stacks between the inventory and keyed storages and checks that the slots in memory, the
// panel's views and the saved record agree. BuildScene comes first and supplies the backpack, hot
// bar and panel, MakeStorage adds a storage under a key, and OpenPanel shows it. NextRun starts
// the scene anew while the saved record lives on, which is how loading is checked. This helper
// looks up a storage's entry in that record, and callers check it for null before use.
const StorageData* Entry(const Ondravex::Storage::StoragesData& record, const std::string& key) {
    return record.FindExternal(key);
}

TEST_F(ExternalStorageTest, SavesUnderItsKeyBesideTheBackpackAndLoadsBackFromIt) {
    // An entry no storage of this scene has.
    Record().ExternalDatas.push_back(
        {.StorageKey = "Cupboard", .Items = {{.Key = "C", .Data = "", .Count = 2}, {}}});
    Backpack& pack = BuildScene();
    ExternalStorage& shed = MakeStorage("Shed", 4);
    Put(pack, 0, "A", 3);
    pack.Save();

    // No Save call follows for the shed: its adds reach the record on their own, unlike the Put
    // into the backpack above.
    shed.AddItem(ItemOf("B"), 7);
    // Seventy do not fit in one stack of 64, so they split into 64 and 6 over two slots.
    shed.AddItem(ItemOf("A"), 70);

    const auto stored = Stored();
    EXPECT_EQ(Contents(stored->BackpackData)[0], "A:3");
    const StorageData* saved = Entry(*stored, "Shed");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Contents(*saved), (std::vector<std::string>{"B:7", "A:64", "A:6", ""}));
    const StorageData* untouched = Entry(*stored, "Cupboard");
    ASSERT_NE(untouched, nullptr);
    EXPECT_EQ(Contents(*untouched), (std::vector<std::string>{"C:2", ""}));
    EXPECT_EQ(stored->ExternalDatas.front().StorageKey, "Cupboard") << "entries keep their order";

    NextRun();
    log.Clear();
    // Asks for two slots where four were saved. Cutting the list to the configured size would lose
    // the stack of 6.
    ExternalStorage& again = MakeStorage("Shed", 2);
    EXPECT_EQ(Contents(again), (std::vector<std::string>{"B:7", "A:64", "A:6", ""}))
        << "a saved storage of more slots than configured loads them all";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No data found"));
    // Empties both "A" stacks, 64 and 6, and saves again. The cupboard must survive this second
    // save too, even though no storage in either run uses its key.
    again.TakeItem("A", 70);
    const auto restored = Stored();
    const StorageData* cupboard = Entry(*restored, "Cupboard");
    ASSERT_NE(cupboard, nullptr);
    EXPECT_EQ(Contents(*cupboard), (std::vector<std::string>{"C:2", ""}));
}

TEST_F(ExternalStorageTest, TheChestsFirstRunFindsNoDataAndSavesSoTheNextRunFindsIt) {
    BuildScene();
    engine::GameObject& object = engine::GameObject::Create("Chest");
    auto& chest = object.AddComponent<Ondravex::Storage::Sample::Chest>();
    // Set after the component is added but before the first frame, in time for the chest to create
    // its 12 slots.
    chest.SlotCount = 12;
    owned.emplace_back(&object);
    RunFrames(1);

    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"No data found for external storage : ExternalStorage1"}));
    EXPECT_EQ(Contents(chest), std::vector<std::string>(12, ""));
    const auto stored = Stored();
    // The chest saved its empty slots when it found no data. That entry is what keeps the second
    // run from logging the error again.
    const StorageData* saved = Entry(*stored, "ExternalStorage1");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Items.size(), 12u);
    chest.AddItem(ItemOf("C"), 4);

    NextRun();
    // Clears the first run's expected error, so the count below covers the second run alone.
    log.Clear();
    engine::GameObject& next = engine::GameObject::Create("Chest");
    auto& reopened = next.AddComponent<Ondravex::Storage::Sample::Chest>();
    reopened.SlotCount = 12;
    owned.emplace_back(&next);
    RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Content(*reopened.Items[0]), "C:4");
}

TEST_F(ExternalStorageTest, ClickingAnInventoryStackMovesItWholeWhenItFitsAndSavesBoth) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<std::string> after;
        const char* inventoryAfter;
    };
    const std::vector<Case> cases = {
        {"same-key stacks first, then empty slots",
         {"", "A:60", "B:1"},
         {"A:6", "A:64", "B:1"},
         ""},
        {"into an empty storage", {"", "", ""}, {"A:10", "", ""}, ""},
        {"no room: nothing moves", {"A:60", "B:1", "C:10"}, {"A:60", "B:1", "C:10"}, "A:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case builds the scene and later ones start a new run, in which earlier cases'
        // storages are still in the record.
        Backpack& pack = root == nullptr ? BuildScene() : NextRun();
        // The case name makes the key unique, so a chest never loads the contents an earlier case
        // saved.
        ExternalStorage& chest = MakeStorage(std::string("Chest ") + c.name, 3);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            const std::string& slot = c.before[i];
            if (slot.empty()) continue;
            // Splits a text such as "A:60" into the key "A" and the count 60. Empty texts were
            // skipped above, so the colon is there.
            const auto colon = slot.find(':');
            Put(chest, static_cast<int>(i), slot.substr(0, colon),
                std::stoi(slot.substr(colon + 1)));
        }
        Put(pack, 2, "A", 10);
        // Saved up front so that the record holds the stack even in the case where the click moves
        // nothing.
        pack.Save();
        OpenPanel(chest);
        // Counting starts after the setup, so only saves caused by the click are seen.
        saves = 0;

        Click(Pack(2));
        RunFrames(1);

        // In the first case 4 of the 10 top up "A:60" to 64 and the other 6 go to the empty slot
        // 0. In the last case only those 4 would fit, so the whole stack stays where it is.
        EXPECT_EQ(Contents(chest), c.after);
        EXPECT_EQ(Content(*pack.Items[2]), c.inventoryAfter);
        EXPECT_EQ(Content(Pack(2)), c.inventoryAfter);
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(Content(Shown(static_cast<int>(i))), c.after[i]) << "view " << i;
        const auto stored = Stored();
        EXPECT_EQ(Contents(stored->BackpackData)[2], c.inventoryAfter);
        const StorageData* saved = Entry(*stored, chest.StorageKey);
        // An emptied inventory slot means the stack moved, as it goes whole or not at all.
        const bool moved = std::string(c.inventoryAfter).empty();
        if (moved) {
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(Contents(*saved), c.after);
            EXPECT_EQ(saves, 2) << "the inventory and the storage";
        } else {
            EXPECT_EQ(saves, 0);
        }
    }
}

TEST_F(ExternalStorageTest, ClickingAHotBarStackMovesItAndSavesTheHotBar) {
    BuildScene();
    ExternalStorage& chest = MakeStorage("Chest", 3);
    Put(HotBar(), 1, "B", 5);
    // The record now holds the stack, so it would appear in both places after a reload if the move
    // did not save the hot bar again.
    HotBar().Save();
    OpenPanel(chest);

    Click(Bar(1));
    RunFrames(1);

    EXPECT_EQ(Content(*chest.Items[0]), "B:5");
    EXPECT_EQ(Content(*HotBar().Items[1]), "");
    const auto stored = Stored();
    EXPECT_EQ(Contents(stored->HoldableData)[1], "") << "the hot bar kept what it gave";
    ASSERT_NE(Entry(*stored, "Chest"), nullptr);
    EXPECT_EQ(Contents(*Entry(*stored, "Chest"))[0], "B:5");
}

TEST_F(ExternalStorageTest, DraggingAStackFromThePanelIntoTheInventorySavesBoth) {
    Backpack& pack = BuildScene();
    ExternalStorage& chest = MakeStorage("Chest", 4);
    Put(chest, 1, "C", 7);
    Put(pack, 4, "B", 2);
    OpenPanel(chest);

    DragTo(Shown(1), Pack(3));
    EXPECT_EQ(Content(*pack.Items[3]), "C:7");
    EXPECT_EQ(Content(*chest.Items[1]), "");
    EXPECT_EQ(Content(Shown(1)), "");

    // An exchange with a stack of another item.
    Put(chest, 0, "A", 9);
    // The target holds another item, so the two stacks trade places: "A:9" goes to the inventory
    // and "B:2" comes back to slot 0 of the chest.
    DragTo(Shown(0), Pack(4));
    EXPECT_EQ(Content(*pack.Items[4]), "A:9");
    EXPECT_EQ(Content(*chest.Items[0]), "B:2");

    const auto stored = Stored();
    EXPECT_EQ(Contents(stored->BackpackData)[3], "C:7");
    EXPECT_EQ(Contents(stored->BackpackData)[4], "A:9");
    ASSERT_NE(Entry(*stored, "Chest"), nullptr);
    EXPECT_EQ(Contents(*Entry(*stored, "Chest")), (std::vector<std::string>{"B:2", "", "", ""}));
}

TEST_F(ExternalStorageTest, EachOpeningRebuildsTheViewsForTheStorageShown) {
    BuildScene();
    ExternalStorage& large = MakeStorage("Large", 12);
    ExternalStorage& small = MakeStorage("Small", 6);
    Put(small, 5, "A", 2);

    OpenPanel(large);
    ASSERT_EQ(panel->slots.size(), 12u);
    EXPECT_EQ(panel->SlotParent->childCount(), 12);
    panel->Close();
    RunFor(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(backpack->IsActive());

    // Goes from 12 slots down to 6, so views left over from the larger storage would show up in
    // both counts.
    OpenPanel(small);
    ASSERT_EQ(panel->slots.size(), 6u);
    EXPECT_EQ(panel->SlotParent->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(i).Index(), i);
        EXPECT_EQ(Shown(i).Item.get(), small.Items[static_cast<std::size_t>(i)].get());
        // Each view must name the storage now shown, or a move would act on the one shown before.
        EXPECT_EQ(Shown(i).storage.Get(), &small);
    }
    EXPECT_EQ(Content(Shown(5)), "A:2");
    EXPECT_EQ(panel->currentStorage.Get(), &small);
}

TEST_F(ExternalStorageTest, ThePanelJoinsTheShownStorageOnceAndLeavesItWhenItGoes) {
    BuildScene();
    ExternalStorage& growing =
        MakeStorage("Growing", 2, Ondravex::Storage::SlotConstraint::Unlimited);
    ExternalStorage& other = MakeStorage("Other", 2);
    // Adds up both events the panel listens to, so 2 means joined and 0 means left completely.
    const auto listeners = [](const ExternalStorage& storage) {
        return storage.OnItemUpdated.listenerCount() + storage.OnItemSlotAdded.listenerCount();
    };

    for (int opening = 0; opening < 3; ++opening) {
        OpenPanel(growing);
        panel->Close();
        RunFor(0.5f);
    }
    // This is the fourth opening. If closing did not leave the storage, the counts would be four
    // and each add would be handled four times.
    OpenPanel(growing);
    EXPECT_EQ(growing.OnItemUpdated.listenerCount(), 1);
    EXPECT_EQ(growing.OnItemSlotAdded.listenerCount(), 1);
    // Two slots more: one view each, and the views follow the adds.
    growing.AddItem(ItemOf("A"), 64 * 4);
    ASSERT_EQ(growing.Items.size(), 4u);
    ASSERT_EQ(panel->slots.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Content(Shown(i)), "A:64") << "view " << i;

    // Switching storages while shown leaves the first.
    panel->Open(other);
    EXPECT_EQ(listeners(growing), 0);
    EXPECT_EQ(listeners(other), 2);
    // The storage left behind changes while another is shown, and the panel must not react to it.
    growing.AddItem(ItemOf("B"), 3);
    EXPECT_EQ(panel->slots.size(), 2u);
    EXPECT_EQ(Content(Shown(0)), "");

    panel->Close();
    EXPECT_EQ(listeners(other), 0);
    panel->Open(other);
    // The panel is destroyed while it is open, so it has to leave the storage without a Close.
    engine::DestroyImmediate(&panel->gameObject());
    panel = nullptr;
    EXPECT_EQ(listeners(other), 0) << "nothing of a destroyed panel stays joined";
    // This add raises the storage's events once more. A listener left behind would call into a
    // panel that no longer exists.
    other.AddItem(ItemOf("C"), 1);
    EXPECT_EQ(Content(*other.Items[0]), "C:1");
}

TEST_F(ExternalStorageTest, OpeningWhileAnotherMenuIsShownDoesNothing) {
    BuildScene();
    ExternalStorage& chest = MakeStorage("Chest", 3);
    Backpack::Open();
    RunFor(0.5f);
    log.Clear();

    // The backpack was opened by itself and counts as a shown menu, so the panel builds no views
    // and joins no events.
    panel->Open(chest);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->slots.empty());
    EXPECT_EQ(chest.OnItemUpdated.listenerCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ExternalStorageTest, AStorageOpensInThePanelOfTheSceneAndTheCloseButtonShutsBoth) {
    BuildScene();
    ExternalStorage& chest = MakeStorage("Chest", 3);
    // Playing is switched off for this one call only. It is switched on again before the checks
    // that need a running game.
    engine::Application::SetPlaying(false);
    chest.Open();
    engine::Application::SetPlaying(true);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "nothing opens outside the running game";

    chest.Open();
    RunFor(0.5f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(backpack->IsActive());
    EXPECT_EQ(panel->currentStorage.Get(), &chest);
    EXPECT_FALSE(backpack->CloseButton->activeSelf()) << "the panel closes the inventory";

    // A real click on the panel's own button must close the inventory as well, whose close button
    // is hidden meanwhile.
    ClickOn(
        *panel->Menu->transform().Find("CloseButton")->gameObject().GetComponent<engine::Button>());
    RunFor(0.5f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(backpack->IsActive());
    EXPECT_FALSE(root->HasMenuShowed());

    // Closing a closed panel does nothing.
    log.Clear();
    panel->Close();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
