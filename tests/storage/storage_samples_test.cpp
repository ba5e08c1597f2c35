// The storage samples as the player meets them: the crafting table's recipe
// matching and offer, crafting through the scripted mouse (the output is a
// preview until it is taken, which is what uses the inputs up), what the
// table keeps across a quit, the held-item label with its vetoes, and the
// sample request buttons.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../engine/assets/temp_content_folder.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "scenes/prefabs/storage_sample_prefabs.hpp"
#include "storage/item_content.hpp"
#include "storage/sample/holded_item_callback_sample.hpp"
#include "storage/sample/sample_item.hpp"
#include "storage/sample/take_and_give_request_sample.hpp"
#include "storage/take_give_ui.hpp"
#include "storage_sample_fixture.hpp"
#include "ui/menu.hpp"

namespace {

using Ondravex::Storage::ItemContent;
using Ondravex::Storage::TakeGiveAction;
using Ondravex::Storage::Sample::HoldedItemCallbackSample;
using Ondravex::Storage::Sample::TakeAndGiveRequestSample;
using storage_testing::Backpack;
using storage_testing::Content;
using storage_testing::Contents;
using storage_testing::CraftingReceiptSample;
using storage_testing::CraftingTable;
using storage_testing::SampleTest;
using storage_testing::StorageData;

// Covers the crafting table through its three slots, where Items[0] and Items[1] are the inputs
// and Items[2] is the output. Tests that check recipe rules set the slots directly with Fill,
// while tests of the player's path go through Shown and Craft, which use the scripted mouse. Saved
// then reads the table back from the stored record, so what the slots show and what survives a
// quit can be compared.
class CraftingTableTest : public SampleTest {
protected:
    // The table shown beside the inventory, its recipes given.
    CraftingTable& Shown() {
        // BuildScene has to come first because it sets the table pointer. The half second lets the
        // opening settle before the mouse is used, and the counter is zeroed so that saves made on
        // the way do not count.
        BuildScene();
        table->Show();
        RunFor(0.5f);
        saves = 0;
        return *table;
    }
    // Writes straight to the table's slots, without the mouse. A slot is cleared before it is
    // filled, so nothing from an earlier case remains, and "" just leaves it cleared. "Wood:5" is
    // split at the colon into the key Wood and the count 5. The picture must not have more entries
    // than the table has slots, and slots beyond its end keep what they hold.
    void Fill(const std::vector<std::string>& picture) {
        for (std::size_t i = 0; i < picture.size(); ++i) {
            table->Items[i]->Clear();
            const std::string& slot = picture[i];
            if (!slot.empty()) {
                const auto colon = slot.find(':');
                table->Items[i]->TryInsert(ItemOf(slot.substr(0, colon)),
                                           std::stoi(slot.substr(colon + 1)));
            }
        }
    }
    bool Offered() const { return table->ConfirmCraftButton->interactable(); }
    // Returns "(none)" when the record has no entry for the table, which keeps a table that was
    // not stored apart from one stored with empty slots. The record stays in a local while the
    // entry pointer is read.
    std::vector<std::string> Saved() const {
        const auto stored = Stored();
        const StorageData* entry = stored->FindExternal("CraftingTable1");
        return entry != nullptr ? Contents(*entry) : std::vector<std::string>{"(none)"};
    }
    // Wood and stone dragged from the inventory onto the inputs, and the craft pressed.
    void Craft(int wood, int stone) {
        // Overwrites backpack slots 0 and 1, so a test that places other items must use different
        // slots.
        Put(*backpack, 0, "Wood", wood);
        Put(*backpack, 1, "Stone", stone);
        DragTo(Pack(0), *table->Item1Slot);
        DragTo(Pack(1), *table->Item2Slot);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(Offered());
        ClickOn(*table->ConfirmCraftButton);
        RunFrames(1);
    }
};

// The number of crafts is the smaller of the two whole quotients of held and needed counts. Wood 5
// / 2 gives 2 and Stone 4 / 1 gives 4, so 2 crafts. For the second recipe, A 3 / 1 and B 7 / 1
// give 3. The inputs are matched by position, so the same counts in swapped slots match nothing.
TEST_F(CraftingTableTest, RecipesMatchTheInputsInTheRecipesOrder) {
    BuildScene();
    struct Case {
        const char* name;
        std::vector<std::string> inputs;
        const char* output;
        int crafts;
    };
    const std::vector<Case> cases = {
        {"counts above the recipe's", {"Wood:5", "Stone:4"}, "Plank", 2},
        {"exactly one craft", {"Wood:2", "Stone:1"}, "Plank", 1},
        {"inputs swapped", {"Stone:4", "Wood:5"}, nullptr, 0},
        {"too few of the first", {"Wood:1", "Stone:4"}, nullptr, 0},
        {"an empty input", {"Wood:5", ""}, nullptr, 0},
        {"the next recipe in the list", {"A:3", "B:7"}, "C", 3},
        {"items of no recipe", {"A:3", "Stone:7"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output slot is emptied as well, so these cases depend on the inputs alone.
        Fill({c.inputs[0], c.inputs[1], ""});
        std::optional<CraftingReceiptSample> receipt;
        // Starts at a value no case expects, so a 0 proves that IsReceiptValid writes the count
        // even when nothing matches.
        int crafts = -1;
        const bool valid = table->IsReceiptValid(receipt, crafts);
        EXPECT_EQ(valid, c.output != nullptr);
        EXPECT_EQ(crafts, c.crafts);
        // Stops here on a mismatch, before the recipe is looked into.
        ASSERT_EQ(receipt.has_value(), c.output != nullptr);
        if (receipt) {
            EXPECT_EQ(receipt->Output->Key, c.output);
        }
    }
}

// The offer is all or nothing: either the full number of crafts fits the output stack or none is
// offered. Wood 5 and Stone 4 make 2 crafts, so 6 planks: 58 + 6 = 64 fits, 62 + 6 = 68 does not.
// Wood 60 and Stone 30 make 30 crafts, so 90 planks, and the offer is not cut down to the 21
// crafts that would fit.
TEST_F(CraftingTableTest, ACraftIsOfferedOnlyWhenItsOutputFitsOneStack) {
    BuildScene();
    struct Case {
        const char* name;
        std::vector<std::string> slots;
        int offered;
    };
    const std::vector<Case> cases = {
        {"an empty output slot", {"Wood:5", "Stone:4", ""}, 2},
        {"planks that reach the stack exactly", {"Wood:5", "Stone:4", "Plank:58"}, 2},
        {"62 planks and 6 more would pass 64", {"Wood:5", "Stone:4", "Plank:62"}, 0},
        {"another item in the output slot", {"Wood:5", "Stone:4", "A:1"}, 0},
        {"30 crafts would not fit an empty slot", {"Wood:60", "Stone:30", ""}, 0},
        {"no recipe", {"Stone:4", "Wood:5", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.slots);
        // One call settles the button, validCount and validReceipt, and the three must agree: a
        // craft that is not offered leaves a count of 0 and no recipe.
        table->CheckReceipt();
        EXPECT_EQ(Offered(), c.offered > 0);
        EXPECT_EQ(table->validCount, c.offered);
        EXPECT_EQ(table->validReceipt.has_value(), c.offered > 0);
        // A craft not offered changes nothing.
        if (c.offered == 0) {
            // Called directly, past the disabled button, to show that ConfirmCraft itself refuses
            // when there is no valid recipe.
            table->ConfirmCraft();
            EXPECT_EQ(Contents(*table), c.slots);
        }
    }
}

// Follows one craft through its two stages. Confirming puts planks in the output slot but leaves
// the inputs and the saved output alone, and the drag out of the output slot is what pays and
// saves both storages.
TEST_F(CraftingTableTest, CraftingPreviewsTheOutputAndTakingItUsesTheInputsUp) {
    Shown();
    Craft(5, 4);

    // Wood 5 allows 2 crafts and Stone 4 allows 4, so 2 crafts of 3 planks are shown while both
    // inputs keep their full counts.
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:5", "Stone:4", "Plank:6"}));
    EXPECT_EQ(Content(*table->OutputSlot), "Plank:6");
    EXPECT_FALSE(Offered()) << "the inputs are spoken for";
    // The stored table has the inputs but an empty output. Were the preview stored too, a quit at
    // this point would leave the player with both the planks and the materials.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Wood:5", "Stone:4", ""}))
        << "a preview is not kept";

    DragTo(*table->OutputSlot, Pack(5));
    EXPECT_EQ(Content(*backpack->Items[5]), "Plank:6");
    // Two crafts are paid for: 5 - 2 * 2 = 1 wood and 4 - 2 * 1 = 2 stone.
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:1", "Stone:2", ""}));
    EXPECT_EQ(Content(*table->Item1Slot), "Wood:1");
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Wood:1", "Stone:2", ""}));
    // The backpack is stored along with the table, so the record never has the inputs used up
    // without the planks that came of them.
    EXPECT_EQ(Contents(Stored()->BackpackData)[5], "Plank:6");
    // The single wood left is below the 2 that the recipe needs.
    EXPECT_FALSE(Offered());
}

// A craft cannot be paid for in part, so the number of planks taken is rounded up to whole crafts.
// The output slot can then hold paid planks and preview planks at once, and just the paid ones
// belong in the record.
TEST_F(CraftingTableTest, TakingPartOfThePreviewPaysForWholeCraftsAndKeepsTheRest) {
    Shown();
    Put(*backpack, 5, "Plank", 60);
    // Wood 7 / 2 and Stone 3 / 1 both give 3 crafts, so 9 planks are previewed.
    Craft(7, 3);
    ASSERT_EQ(Content(*table->OutputSlot), "Plank:9");

    // Only 4 fit onto the 60: two crafts are paid for, and two planks of them stay.
    DragTo(*table->OutputSlot, Pack(5));
    EXPECT_EQ(Content(*backpack->Items[5]), "Plank:64");
    // Taking 4 planks costs two crafts, which leaves 7 - 4 = 3 wood and 3 - 2 = 1 stone. The slot
    // still shows 9 - 4 = 5 planks.
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:3", "Stone:1", "Plank:5"}));
    // Of those 5 planks, 2 are left over from the 6 already paid for, so 3 are still a preview.
    EXPECT_EQ(table->PreviewCount(), 3);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Wood:3", "Stone:1", "Plank:2"}));

    // Now all 5 are taken. The 2 paid ones cost nothing more and the 3 previewed ones cost one
    // craft: 3 - 2 = 1 wood and 1 - 1 = 0 stone.
    DragTo(*table->OutputSlot, Pack(6));
    EXPECT_EQ(Content(*backpack->Items[6]), "Plank:5");
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:1", "", ""}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Wood:1", "", ""}));
}

// A preview stands on the inputs that were there when the craft was confirmed, so removing one of
// them must empty the output without charging for it.
TEST_F(CraftingTableTest, ChangingAnInputWithdrawsThePreview) {
    Shown();
    Craft(5, 4);

    DragTo(*table->Item1Slot, Pack(7));
    EXPECT_EQ(Content(*backpack->Items[7]), "Wood:5");
    // The stone is still 4, so withdrawing the preview used up nothing.
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"", "Stone:4", ""}));
    EXPECT_EQ(Content(*table->OutputSlot), "");
    EXPECT_EQ(Saved(), (std::vector<std::string>{"", "Stone:4", ""}));

    // The output slot takes nothing dragged onto it.
    Put(*backpack, 8, "Plank", 3);
    DragTo(Pack(8), *table->OutputSlot);
    EXPECT_EQ(Content(*backpack->Items[8]), "Plank:3");
    EXPECT_EQ(Content(*table->Items[2]), "");
}

// Covers two ways to leave with a preview showing: the scene goes away without the table being
// closed, and the table is closed in the ordinary way. In both the inputs must be whole afterwards
// and no previewed plank may remain.
TEST_F(CraftingTableTest, AQuitLosesAndMultipliesNothing) {
    Shown();
    // A saved stack of planks in the backpack would show it if the preview were added to the
    // inventory during the quit.
    Put(*backpack, 3, "Plank", 2);
    backpack->Save();
    Craft(5, 4);

    // NextRun replaces the scene, so the table and backpack members point to new objects and a
    // reference returned by Shown earlier must not be used any more.
    NextRun();
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:5", "Stone:4", ""}));
    EXPECT_EQ(Content(*backpack->Items[3]), "Plank:2");
    EXPECT_EQ(Content(*backpack->Items[0]), "") << "the inputs left the inventory for the table";
    EXPECT_TRUE(Offered()) << "the kept inputs can be crafted again";

    // Closing with a preview showing takes it back too.
    table->Show();
    RunFor(0.5f);
    ClickOn(*table->ConfirmCraftButton);
    RunFrames(1);
    ASSERT_EQ(Content(*table->Items[2]), "Plank:6");
    // Closing the table has to take back the 6 unpaid planks and close the inventory that was
    // opened with it.
    table->Close();
    RunFor(0.5f);
    EXPECT_FALSE(table->IsActive());
    EXPECT_FALSE(backpack->IsActive());
    EXPECT_EQ(Contents(*table), (std::vector<std::string>{"Wood:5", "Stone:4", ""}));
}

TEST_F(CraftingTableTest, ShowOpensTheInventoryWithoutDroppingAndWaitsForOtherMenus) {
    BuildScene();
    Backpack::Open();
    RunFor(0.5f);
    // Checked at once, with no time run, because the call is refused while the backpack is open.
    // The test calls Show again after closing the backpack instead of relying on the first call.
    table->Show();
    EXPECT_FALSE(table->IsActive()) << "another menu is shown";
    Backpack::Close();
    RunFor(0.5f);

    table->Show();
    RunFor(0.5f);
    EXPECT_TRUE(table->IsActive());
    EXPECT_TRUE(root->HasMenuShowed());
    EXPECT_TRUE(table->Menu->gameObject().activeSelf());
    EXPECT_TRUE(backpack->IsActive());
    // While the table is shown, the inventory has no close button of its own; closing the table
    // closes both.
    EXPECT_FALSE(backpack->CloseButton->activeSelf());
    // Dropping is off for the inventory views and the table's views alike, so a stack released
    // beside the panels stays in its slot.
    EXPECT_FALSE(Pack(0).CanDropItem);
    for (const auto& view : {table->Item1Slot, table->Item2Slot, table->OutputSlot})
        EXPECT_FALSE(view->CanDropItem);

    table->Close();
    RunFor(0.5f);
    EXPECT_FALSE(table->Menu->gameObject().activeSelf());
    EXPECT_FALSE(root->HasMenuShowed());
}

// The views live on other objects than the table component and outlast it, so the table has to
// take its listeners off them. A listener left behind would call into a destroyed table at the
// next drag.
TEST_F(CraftingTableTest, ADestroyedTableLeavesItsViews) {
    BuildScene();
    const std::vector<engine::Ref<Ondravex::Storage::StorageSlot>> views = {
        table->Item1Slot, table->Item2Slot, table->OutputSlot};
    // Confirms that the listeners exist to begin with; without this the zeros checked below would
    // prove nothing.
    for (const auto& view : views) ASSERT_EQ(view->OnItemSwitch.listenerCount(), 1);
    EXPECT_EQ(table->OutputSlot->OnDragStart.listenerCount(), 1);

    // Destroys the component and not its game object. The pointer is cleared because it would
    // dangle otherwise.
    engine::DestroyImmediate(table);
    table = nullptr;
    for (const auto& view : views) {
        // Checks that the view itself is alive before its events are read.
        ASSERT_TRUE(view);
        EXPECT_EQ(view->OnItemSwitch.listenerCount(), 0);
        EXPECT_EQ(view->OnDragStart.listenerCount(), 0);
        EXPECT_EQ(view->OnDragEnd.listenerCount(), 0);
    }
}

// Needs the engine but no scene: recipes are read from JSON and looked up against the items
// registered at that moment.
class CraftingReceiptContentTest : public testing_support::EngineTest {};

TEST_F(CraftingReceiptContentTest, TheShippedRecipesLoadCleanlyWithTheShippedItems) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    // Items are loaded before the recipes, because a recipe names its items by key and a key
    // without an item is an error.
    ItemContent::Load();
    const std::vector<CraftingReceiptSample> receipts =
        CraftingReceiptSample::Load(Gorlanveil::StorageSamplePrefabs::kReceipts);
    // Put back before the first check, so a failing ASSERT cannot leave the shipped folder set.
    engine::SetContentFolder({});

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_FALSE(receipts.empty());
    const CraftingReceiptSample& planks = receipts.front();
    EXPECT_EQ(planks.Item1->Key, "Wood");
    EXPECT_EQ(planks.Item1Count, 2);
    EXPECT_EQ(planks.Item2->Key, "Stone");
    EXPECT_EQ(planks.Item2Count, 1);
    EXPECT_EQ(planks.Output->Key, "Plank");
    EXPECT_EQ(planks.OutputCount, 3);
    // The shipped Wood must load as the sample's own item class and not just as some item with
    // that key.
    EXPECT_NE(dynamic_cast<const Ondravex::Storage::Sample::SampleItem*>(planks.Item1.Get()),
              nullptr);
}

// A bad recipe costs just itself: it is logged with the file and the path of the member at fault,
// and reading goes on with the next one. Just Wood and Stone are registered, so "Gold" is an
// unknown key.
TEST_F(CraftingReceiptContentTest, ABrokenRecipeIsReportedByFileAndMemberAndTheRestLoad) {
    engine::TempContentFolder content;
    for (const char* key : {"Wood", "Stone"}) {
        auto item = std::make_unique<Ondravex::Storage::OXItem>();
        item->name = key;
        item->Key = key;
        engine::Assets::Add(std::move(item));
    }
    // In order: an unknown item, a count of 0, a missing OutputCount, and a valid recipe that uses
    // the same item for both inputs.
    engine::TempContentFolder::Write(content.Folder() / "crafting" / "receipts.json",
                                     R"({"Receipts": [
        {"Item1": "Wood", "Item1Count": 2, "Item2": "Gold", "Item2Count": 1, "Output": "Stone", "OutputCount": 1},
        {"Item1": "Wood", "Item1Count": 0, "Item2": "Stone", "Item2Count": 1, "Output": "Stone", "OutputCount": 1},
        {"Item1": "Wood", "Item1Count": 1, "Item2": "Stone", "Item2Count": 1, "Output": "Stone"},
        {"Item1": "Stone", "Item1Count": 3, "Item2": "Stone", "Item2Count": 1, "Output": "Wood", "OutputCount": 2}
    ]})");
    const std::vector<CraftingReceiptSample> receipts =
        CraftingReceiptSample::Load("crafting/receipts.json");

    // An Item1Count of 3 belongs to the fourth recipe alone, so the one that was kept is the valid
    // one.
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].Item1Count, 3);
    EXPECT_EQ(receipts[0].Output->Key, "Wood");
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // One message per broken recipe, in the order of the file, so the index in the list matches
    // the index in the path.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(
        errors[0].find("crafting/receipts.json: /Receipts/0/Item2: no item has the key \"Gold\""),
        std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("/Receipts/1/Item1Count: 0 is below 1"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("/Receipts/2/OutputCount"), std::string::npos) << errors[2];
}

}  // namespace

namespace {

// Builds the backpack layer with the held-item label in it and drives the label by selecting hot
// bar slots.
class HeldItemSampleTest : public SampleTest {
protected:
    // The layer with the label; `configure` sees the sample before it starts.
    HoldedItemCallbackSample& Labelled(
        const std::function<void(HoldedItemCallbackSample&)>& configure = {}) {
        // The label is made inside the build callback, before the layer starts, so `configure` can
        // set the items for its vetoes before the sample starts. The null check is needed because
        // the EXPECT on the sample comes after the build.
        Build([this, &configure](Backpack& made) {
            auto* menus = made.GetComponentInParent<Ondravex::UI::MenuManager>(true);
            sample = Gorlanveil::StorageSamplePrefabs::CreateHeldItemLabel(*menus);
            if (configure && sample != nullptr) configure(*sample);
        });
        EXPECT_NE(sample, nullptr);
        return *sample;
    }
    std::string Label() const { return sample->HoldedItemKeyText->text.str(); }
    bool IconShown() const { return sample->HoldedItemIcon->gameObject().activeSelf(); }

    HoldedItemCallbackSample* sample = nullptr;
};

TEST_F(HeldItemSampleTest, WithNothingHeldAtStartItShowsNothingHolded) {
    Labelled();
    EXPECT_EQ(HotBar().CurrentActiveSlot, -1);
    EXPECT_EQ(Label(), "Nothing Holded");
    EXPECT_FALSE(IconShown());
}

// What is held can come from the record or from a later selection. The record is filled before the
// layer is built, since the hot bar takes its slots and its selected index from it.
TEST_F(HeldItemSampleTest, ItShowsWhatIsHeldAndWhatIsSavedAsHeldAtStart) {
    Record().HoldableData.Items = {{}, {.Key = "B", .Data = {}, .Count = 2}};
    Record().HoldedItemIndex = 1;
    Labelled();
    EXPECT_EQ(Label(), "Item B");
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(sample->HoldedItemIcon->sprite.Get(), ItemOf("B")->Icon.Get());

    HotBar().Select(0);
    EXPECT_EQ(Label(), "Nothing Holded") << "an empty slot holds nothing";
    EXPECT_FALSE(IconShown());
}

// Selecting the active slot again puts its item away, which is why {0, 0} ends at -1 without
// vetoes. With B permanent, that second selection is refused and {1, 1} stays at 1, as do attempts
// to go to slot 0 or 2. With A excluded, {1, 2} still moves freely and ends on the empty slot 2.
TEST_F(HeldItemSampleTest, VetoesKeepExcludedItemsOutOfHandAndPermanentOnesIn) {
    struct Case {
        const char* name;
        const char* excluded;
        const char* permanent;
        std::vector<int> selections;
        int selected;
    };
    // Slot 0 holds A, slot 1 B, slot 2 is empty.
    const std::vector<Case> cases = {
        {"an excluded item is not selected", "A", nullptr, {0}, -1},
        {"other items and empty slots are", "A", nullptr, {1, 2}, 2},
        {"a permanent item is not put away", nullptr, "B", {1, 1}, 1},
        {"nor swapped for another slot", nullptr, "B", {1, 0, 2}, 1},
        {"without vetoes anything goes", nullptr, nullptr, {0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new layer, and the record is set again because the previous case's
        // selections may have changed it.
        if (root != nullptr) engine::DestroyImmediate(&root->gameObject());
        Record().HoldableData.Items = {{.Key = "A", .Data = {}, .Count = 1},
                                       {.Key = "B", .Data = {}, .Count = 1}};
        Record().HoldedItemIndex = -1;
        // `made` is the new sample; an item left unset means that this veto is off for the case.
        Labelled([&c](HoldedItemCallbackSample& made) {
            if (c.excluded != nullptr) made.ExcludedItem = ItemOf(c.excluded);
            if (c.permanent != nullptr) made.PermanentHoldItem = ItemOf(c.permanent);
        });
        for (int index : c.selections) HotBar().Select(index);
        EXPECT_EQ(HotBar().CurrentActiveSlot, c.selected);
    }
}

TEST_F(HeldItemSampleTest, ADestroyedSampleLeavesTheHotBarAsItWas) {
    Labelled([](HoldedItemCallbackSample& made) { made.ExcludedItem = ItemOf("A"); });
    Put(HotBar(), 0, "A", 1);
    // Counted while the sample is alive, so the check below proves that exactly one listener left
    // and the hot bar's others stayed.
    const int listening = HotBar().OnItemSelect.listenerCount();
    engine::DestroyImmediate(&sample->gameObject());

    EXPECT_EQ(HotBar().OnItemSelect.listenerCount(), listening - 1);
    // These two are single callbacks and not listener lists, so the sample must leave them empty
    // when it goes.
    EXPECT_FALSE(HotBar().OnShouldSelect);
    EXPECT_FALSE(HotBar().OnShouldDeselect);
    // Slot 0 holds the item that was excluded, so this selection succeeds just because the veto is
    // gone.
    HotBar().Select(0);
    EXPECT_EQ(HotBar().CurrentActiveSlot, 0);
}

TEST_F(HeldItemSampleTest, WithoutAHotBarTheSampleRemovesItself) {
    // The hot bar switched off destroys itself when it is created.
    engine::Ref<engine::GameObject> object;
    // The Ref reads as null once the object is destroyed, whereas the fixture's plain `sample`
    // pointer dangles from then on and must not be used.
    Labelled([&object](HoldedItemCallbackSample& made) {
        Settings().HoldableSlots = false;
        object = &made.gameObject();
    });
    RunFrames(1);
    EXPECT_FALSE(object) << "the sample went with the hot bar";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    Settings().HoldableSlots = true;
}

class RequestSampleTest : public SampleTest {};

// With GiveAction set to Immediate the items move within the call, so no panel and no waiting are
// needed. A repeated item in a list counts once per entry: A, A, B gives 2 of A and 1 of B.
TEST_F(RequestSampleTest, TheButtonsLogEachOutcome) {
    Backpack& pack = Build();
    engine::GameObject& object = engine::GameObject::Create("Requests");
    auto& requests = object.AddComponent<TakeAndGiveRequestSample>();
    requests.GiveAction = TakeGiveAction::Immediate;
    requests.GiveItems = {ItemOf("A"), ItemOf("A"), ItemOf("B")};
    requests.TakeRequest = {ItemOf("A"), ItemOf("B")};

    requests.ShowSampleGive();
    EXPECT_EQ(Contents(pack)[0], "A:2");
    EXPECT_EQ(Contents(pack)[1], "B:1");
    requests.ShowSampleRequest();
    EXPECT_EQ(Contents(pack)[0], "A:1");
    EXPECT_EQ(Contents(pack)[1], "");
    // There is still an A but no B. The request is refused as a whole, so the A must not be taken
    // either.
    requests.ShowSampleRequest();
    EXPECT_EQ(Contents(pack)[0], "A:1") << "a refused request takes nothing";

    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Gift Success", "Item Request Succeeded",
                                        "Backpack Does Not Have Enough Item"}));
}

// Here the requests go through the panel, and closing it before anything is dragged counts as a
// cancelled request or a declined gift. The backpack must look the same after both.
TEST_F(RequestSampleTest, ClosingTheRequestPanelLogsTheCancellations) {
    Backpack& pack = BuildScene();
    Put(pack, 0, "A", 2);
    Put(pack, 1, "B", 1);
    pack.Save();
    engine::GameObject& object = engine::GameObject::Create("Requests");
    auto& requests = object.AddComponent<TakeAndGiveRequestSample>();
    // Confirms that drag and drop is the default, since this test relies on it without setting it.
    ASSERT_EQ(requests.GiveAction, TakeGiveAction::DragAndDrop);
    requests.TakeRequest = {ItemOf("A"), ItemOf("B")};
    requests.GiveItems = {ItemOf("C")};
    auto* requestPanel = Instance::Get<Ondravex::Storage::TakeGiveUI>();
    ASSERT_NE(requestPanel, nullptr);

    requests.ShowSampleRequest();
    RunFor(0.5f);
    EXPECT_TRUE(requestPanel->gameObject().activeSelf());
    requestPanel->Close();
    RunFor(0.5f);
    requests.ShowSampleGive();
    RunFor(0.5f);
    EXPECT_TRUE(requestPanel->gameObject().activeSelf());
    requestPanel->Close();
    RunFor(0.5f);

    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Item Request Cancelled", "Declining Some/All Gift"}));
    EXPECT_EQ(Contents(pack)[0], "A:2");
    EXPECT_EQ(Contents(pack)[1], "B:1");
    EXPECT_EQ(Contents(pack)[2], "") << "a declined gift leaves nothing";
}

}  // namespace
