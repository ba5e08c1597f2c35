// The backpack and its hot bar as the player meets them: what they load from
// and save into the storages record, opening with filters and switches, and
// selecting on the hot bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backpack_fixture.hpp"
#include "engine/object/destroy.hpp"
#include "engine/ui/graphic.hpp"
#include "ui/dark_background.hpp"
#include "ui/menu.hpp"

namespace {

using Ondravex::Storage::ItemInfo;
using storage_testing::Backpack;
using storage_testing::BackpackTest;
using storage_testing::Content;
using storage_testing::HoldableStorage;
using storage_testing::StorageSlot;

// Runs the backpack and its hot bar through loading, saving, opening, taking and selecting, with
// scripted clicks and taps. A test that needs saved data writes it to the record before Build,
// because loading happens there, and passes Build a callback when settings or listeners must be in
// place before the start. Put then fills slots, and the static Backpack functions drive the rest.
// The Contents helpers turn a storage into a list of texts such as "A:3", with an empty text for
// an empty slot, so that whole storages compare at once. The saves counter shows whether a step
// wrote to the record.
std::vector<std::string> Contents(const Ondravex::Storage::Storage& storage) {
    std::vector<std::string> out;
    for (const auto& slot : storage.Items) out.push_back(Content(*slot));
    return out;
}

// Gives saved slots the same text form as live ones, so both can be held against one expected
// list.
std::vector<std::string> Contents(const Ondravex::Storage::StorageData& saved) {
    std::vector<std::string> out;
    for (const auto& slot : saved.Items) out.push_back(Content(slot));
    return out;
}

// The views in the order their parent shows them, by slot index.
std::vector<int> ShownOrder(const Ondravex::Storage::UIStorage& storage) {
    std::vector<int> order;
    const engine::Transform& parent = *storage.SlotParent;
    // Walks the children and not the slots list, because a filter moves views under their parent
    // while their indices stay the same. Children without a StorageSlot are skipped.
    for (int i = 0; i < parent.childCount(); ++i)
        if (const auto* view = parent.GetChild(i).gameObject().GetComponent<StorageSlot>())
            order.push_back(view->Index());
    return order;
}

TEST_F(BackpackTest, AFirstStartGivesEmptySlotsOfTheConfiguredSizesAndNoSelection) {
    Backpack& pack = Build();
    EXPECT_EQ(Contents(pack), std::vector<std::string>(24, ""));
    EXPECT_EQ(pack.slots.size(), 24u);
    EXPECT_EQ(Contents(HotBar()), std::vector<std::string>(6, ""));
    EXPECT_EQ(HotBar().slots.size(), 6u);
    // Minus one stands for no selection, both here and in the saved record.
    EXPECT_EQ(HotBar().CurrentActiveSlot, -1);
    EXPECT_EQ(pack.SlotConstraint, Ondravex::Storage::SlotConstraint::Unlimited);
    // Closed, and nothing was saved by loading.
    EXPECT_FALSE(pack.IsActive());
    EXPECT_FALSE(pack.gameObject().activeSelf());
    EXPECT_EQ(saves, 0);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pack(i).Index(), i);
        // The view must point at the very slot object the storage holds. An equal copy would pass
        // a comparison of contents but miss later changes.
        EXPECT_EQ(Pack(i).Item.get(), pack.Items[static_cast<std::size_t>(i)].get());
    }
}

TEST_F(BackpackTest, ASavedBackpackOfMoreSlotsThanConfiguredLoadsThemAll) {
    // Six more slots than the configured 24, with a stack in the very last one, so dropping the
    // surplus would lose it.
    Record().BackpackData.Items.resize(30);
    Record().BackpackData.Items[29] = {.Key = "A", .Data = {}, .Count = 5};
    // The opposite case for the hot bar: two saved entries for six slots, and the missing four
    // load as empty.
    Record().HoldableData.Items = {{}, {.Key = "C", .Data = {}, .Count = 2}};
    Backpack& pack = Build();
    ASSERT_EQ(pack.Items.size(), 30u);
    EXPECT_EQ(pack.slots.size(), 30u);
    EXPECT_EQ(Content(*pack.Items[29]), "A:5");
    EXPECT_EQ(Content(Pack(29)), "A:5");
    EXPECT_EQ(Contents(HotBar()), (std::vector<std::string>{"", "C:2", "", "", "", ""}));
}

TEST_F(BackpackTest, SavedCountsBelowZeroLoadAsEmptySlots) {
    // The valid stack after the damaged one shows that a bad entry neither stops the loading nor
    // shifts the slots behind it.
    Record().BackpackData.Items = {{.Key = "A", .Data = {}, .Count = -3},
                                   {.Key = "A", .Data = {}, .Count = 4}};
    Backpack& pack = Build();
    EXPECT_EQ(Content(*pack.Items[0]), "");
    EXPECT_EQ(Content(*pack.Items[1]), "A:4");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative count (-3)"));
    // The damaged slot is free again and saves as empty.
    pack.Save();
    EXPECT_EQ(Stored()->BackpackData.Items.at(0).Count, 0);
    EXPECT_EQ(Stored()->BackpackData.Items.at(0).Key, "");
}

TEST_F(BackpackTest, SavingWritesOneEntryPerSlotInSlotOrderEmptySlotsEmpty) {
    Backpack& pack = Build();
    // Gaps are left on purpose: slots 0 and 2 stay empty, and their entries must still be written
    // or every later stack would load one place too early.
    Put(pack, 1, "A", 3);
    Put(pack, 3, "B", 1);
    Put(HotBar(), 5, "C", 7);
    pack.Save();
    // The two storages are saved by separate calls, each filling its own part of the record.
    HotBar().Save();

    const auto stored = Stored();
    std::vector<std::string> expected(24, "");
    expected[1] = "A:3";
    expected[3] = "B:1";
    EXPECT_EQ(Contents(stored->BackpackData), expected);
    EXPECT_EQ(stored->BackpackData.Items[0].Data, "");
    EXPECT_EQ(stored->BackpackData.StorageKey, "");
    EXPECT_EQ(Contents(stored->HoldableData),
              (std::vector<std::string>{"", "", "", "", "", "C:7"}));
    EXPECT_EQ(stored->HoldedItemIndex, -1);
    EXPECT_TRUE(stored->ExternalDatas.empty());
}

TEST_F(BackpackTest, ASavedSelectionOutsideTheHotBarReadsAsNone) {
    struct Case {
        int saved;
        int selected;
        bool warned;
    };
    // Valid indices run from 0 to 5. So 5 is the last one kept, 6 is the first one refused with a
    // warning, and -1 is an ordinary "none" that passes without one.
    for (const Case& c : {Case{-1, -1, false}, Case{2, 2, false}, Case{5, 5, false},
                          Case{6, -1, true}, Case{1000, -1, true}}) {
        SCOPED_TRACE(c.saved);
        // Each case needs a fresh start, so the scene of the case before goes first. On the first
        // pass there is none yet.
        if (root != nullptr) engine::DestroyImmediate(&root->gameObject());
        log.Clear();
        // This has to come before Build, which reads the saved selection.
        Record().HoldedItemIndex = c.saved;
        ItemInfo* announced = nullptr;
        int announcements = 0;
        // The listener joins inside the callback because the restored selection is announced
        // during the start. Joined after Build, it would come too late to hear it.
        Build([&](Backpack& pack) {
            pack.holdableStorage->OnItemSelect.AddListener([&](ItemInfo* slot) {
                announced = slot;
                ++announcements;
            });
        });
        EXPECT_EQ(HotBar().CurrentActiveSlot, c.selected);
        EXPECT_GE(announcements, 1);
        // A refused selection is still announced, as a null slot, so listeners learn that nothing
        // is held.
        EXPECT_EQ(announced, c.selected < 0 ? nullptr : HotBar().Items[c.selected].get());
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "outside its 6 slots"), c.warned);
        // Restoring the selection saves nothing.
        EXPECT_EQ(saves, 0);
        saves = 0;
    }
}

TEST_F(BackpackTest, OpeningWithAFilterHidesWhatItRefusesAndPutsTheAcceptedOwnSlotsFirst) {
    Backpack& pack = Build();
    Put(pack, 0, "B", 1);
    Put(pack, 2, "A", 2);
    Put(pack, 5, "A", 1);
    Put(HotBar(), 0, "B", 2);
    Put(HotBar(), 1, "A", 3);
    // The filter also sees empty slots, whose key is not "A", so they count as refused and are
    // hidden along with the "B" stacks.
    Backpack::Open([](const ItemInfo& slot) { return slot.Key == "A"; });
    RunFrames(1);

    EXPECT_TRUE(pack.IsActive());
    EXPECT_TRUE(pack.gameObject().activeInHierarchy());
    EXPECT_TRUE(root->HasMenuShowed());
    // Slots 2 and 5 hold "A" and move to the front. The refused ones follow in index order: 0, 1,
    // 3, 4 and then 6 to 23.
    std::vector<int> order = {2, 5, 0, 1, 3, 4};
    for (int i = 6; i < 24; ++i) order.push_back(i);
    EXPECT_EQ(ShownOrder(pack), order);
    // Only the backpack's own slots are sorted. The hot bar keeps its order although its slot 1 is
    // accepted and its slot 0 is not.
    EXPECT_EQ(ShownOrder(HotBar()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (const auto& [view, hidden] : std::vector<std::pair<StorageSlot*, bool>>{{&Pack(0), true},
                                                                                 {&Pack(1), true},
                                                                                 {&Pack(2), false},
                                                                                 {&Pack(5), false},
                                                                                 {&Bar(0), true},
                                                                                 {&Bar(1), false},
                                                                                 {&Bar(2), true}}) {
        SCOPED_TRACE(view->gameObject().name + " " + std::to_string(view->Index()));
        EXPECT_EQ(view->HideItem, hidden);
        // A view calls itself empty when its stack is hidden, even though the stack is still
        // there, so code that asks the view treats refused stacks as absent.
        EXPECT_EQ(view->IsEmpty(), hidden || Content(*view).empty());
    }
    // A refused stack shows no icon and no count.
    EXPECT_FALSE(Pack(0).transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(Pack(2).transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(Pack(2).transform().GetChild(1).gameObject().activeSelf());
}

TEST_F(BackpackTest, OpeningAnOpenBackpackChangesNothingAndRefreshReappliesTheLastOpen) {
    Backpack& pack = Build();
    Put(pack, 0, "A", 1);
    Backpack::Open();
    // Had this second open taken effect, it would have hidden every item, blocked dropping and
    // removed the close button. The three checks below cover one effect each.
    Backpack::Open([](const ItemInfo&) { return false; }, {}, false, false);
    EXPECT_FALSE(Pack(0).HideItem);
    EXPECT_TRUE(Pack(0).CanDropItem);
    EXPECT_TRUE(pack.CloseButton->activeSelf());

    Backpack::HideCloseButton();
    Backpack::PreventDropItem();
    EXPECT_FALSE(pack.CloseButton->activeSelf());
    EXPECT_FALSE(Pack(3).CanDropItem);
    EXPECT_FALSE(Bar(3).CanDropItem);

    // The drop switch comes back with the last open; the hidden close button stays hidden.
    Backpack::Refresh();
    EXPECT_TRUE(pack.IsActive());
    EXPECT_FALSE(Pack(0).HideItem);
    EXPECT_TRUE(Pack(3).CanDropItem);
    EXPECT_TRUE(Bar(3).CanDropItem);
    EXPECT_FALSE(pack.CloseButton->activeSelf());

    // A refresh of a closed backpack opens nothing.
    Backpack::Close();
    // Refresh repeats the last open only while the backpack is open, so a late call cannot bring
    // it back on the screen.
    Backpack::Refresh();
    EXPECT_FALSE(pack.IsActive());
}

TEST_F(BackpackTest, OpenAndCloseAreAnnouncedAndTheMenuCountsAsOpenMeanwhile) {
    Backpack& pack = Build();
    std::vector<bool> heard;
    pack.OnOpenClose.AddListener([&heard](bool opened) { heard.push_back(opened); });
    Backpack::Open();
    EXPECT_TRUE(root->HasMenuShowed());
    Backpack::Close();
    // The second close comes while the first is still animating and must not add a second
    // announcement.
    Backpack::Close();
    EXPECT_FALSE(pack.IsActive());
    EXPECT_FALSE(root->HasMenuShowed());
    EXPECT_EQ(heard, std::vector<bool>{true}) << "false waits for the closing animation";
    // Half a second is enough for the closing animation, after which false is announced and the
    // object is switched off.
    RunFor(0.5f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(pack.gameObject().activeSelf());
}

// The backdrop closes the panel by itself; the storage must not stay open behind it.
TEST_F(BackpackTest, ClosingByTheBackdropShutsTheBackpack) {
    Backpack& pack = Build();
    Backpack::Open();
    RunFor(0.5f);
    auto* menu = pack.GetComponent<Ondravex::UI::Menu>();
    ASSERT_NE(menu->darkBG.Get(), nullptr);
    // The press lands outside the panel, on the backdrop, so the menu closes without a call to
    // Backpack::Close.
    PointAt(kEmptySpace);
    Press();
    Release();
    RunFor(0.5f);
    EXPECT_FALSE(pack.gameObject().activeSelf());
    EXPECT_FALSE(pack.IsActive());
    EXPECT_FALSE(root->HasMenuShowed());
    // Opening again is the real proof: a backpack that still believed itself open would ignore the
    // call and stay hidden.
    Backpack::Open();
    EXPECT_TRUE(pack.IsActive());
    EXPECT_TRUE(pack.gameObject().activeSelf());
}

TEST_F(BackpackTest, ADefaultClickIsLoggedAndAClickHandlerReplacesIt) {
    Backpack& pack = Build();
    Put(pack, 4, "A", 2);
    Backpack::Open();
    RunFor(0.5f);
    Click(Pack(4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Clicking " + Pack(4).gameObject().name));

    std::vector<int> clicked;
    // The backpack must be closed first, since an open one ignores another Open and would never
    // take the new handler.
    Backpack::Close();
    RunFor(0.5f);
    Backpack::Open({}, [&clicked](StorageSlot& view) { clicked.push_back(view.Index()); });
    RunFor(0.5f);
    Click(Pack(4));
    EXPECT_EQ(clicked, std::vector<int>{4});
}

TEST_F(BackpackTest, TakingFromAShownSlotNeedsEnoughInItAndSaves) {
    struct Case {
        std::string name;
        int count;
        bool hidden;
        std::string left;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"part", 3, false, "A:7", ""},
        {"all", 10, false, "", ""},
        {"more than held", 11, false, "A:10", "Not Enough Item In The Slot"},
        {"hidden by a filter", 1, true, "A:10", "Not Enough Item In The Slot"},
        // Taking a negative count would make items out of nothing.
        {"a negative count", -1, false, "A:10", "Not Enough Item In The Slot"},
    };
    Backpack& pack = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one backpack, so the slot is refilled to 10 before each. A take of 3
        // then leaves 7, whatever the previous case took.
        Put(pack, 2, "A", 10);
        // The flag is set directly on the view, which gives the same state as a filter without
        // opening the backpack.
        Pack(2).HideItem = c.hidden;
        saves = 0;
        std::string message;
        bool succeeded = false;
        Backpack::TakeItem(
            Pack(2), c.count, [&succeeded] { succeeded = true; },
            [&message](const std::string& text) { message = text; });
        EXPECT_EQ(Content(*pack.Items[2]), c.left);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(succeeded, c.message.empty());
        // A successful take saves exactly once, and a refused one does not touch the record.
        EXPECT_EQ(saves, c.message.empty() ? 1 : 0);
        Pack(2).HideItem = false;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the count -1 is negative"));
    // An empty slot has nothing to give.
    std::string message;
    // An empty function is accepted as the success callback. Only the failure is heard here.
    Backpack::TakeItem(Pack(9), 1, {}, [&message](const std::string& text) { message = text; });
    EXPECT_EQ(message, "Not Enough Item In The Slot");
}

// --- the hot bar -----------------------------------------------------------------------
// While no menu is open the cursor is locked, so the hot bar is reached by touch.

TEST_F(BackpackTest, ClickingAHotBarSlotSelectsItAndClickingItAgainDeselectsAndSaves) {
    Build();
    Put(HotBar(), 2, "A", 1);
    std::vector<ItemInfo*> heard;
    HotBar().OnItemSelect.AddListener([&heard](ItemInfo* slot) { heard.push_back(slot); });
    const auto tint = [this](int index) {
        return Bar(index).GetComponent<engine::Graphic>()->color;
    };

    Tap(Bar(2));
    EXPECT_EQ(HotBar().CurrentActiveSlot, 2);
    EXPECT_EQ(Stored()->HoldedItemIndex, 2);
    EXPECT_EQ(tint(2), HotBar().ActiveSlotColor);
    // A tap on an empty slot is no click; the slot may still be selected.
    Tap(Bar(3));
    EXPECT_EQ(HotBar().CurrentActiveSlot, 2);
    // Select works by index and does not care whether the slot holds anything, unlike a tap.
    HotBar().Select(4);
    EXPECT_EQ(HotBar().CurrentActiveSlot, 4);
    EXPECT_EQ(tint(2), HotBar().InactiveSlotColor);
    // The selected slot gets a stack so that the next tap counts as a click.
    Put(HotBar(), 4, "B", 2);
    Tap(Bar(4));
    EXPECT_EQ(HotBar().CurrentActiveSlot, -1);
    EXPECT_EQ(Stored()->HoldedItemIndex, -1);
    EXPECT_EQ(tint(4), HotBar().InactiveSlotColor);
    // At least slot 2, slot 4 and "none" are announced. The exact number stays open because a
    // change to the selected stack, like the Put above, may announce the slot again.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), HotBar().Items[2].get());
    EXPECT_EQ(heard.back(), nullptr);
}

TEST_F(BackpackTest, WithoutUnselectingAClickOnTheSelectedSlotAnnouncesItAgain) {
    // With the switch off, selecting the held slot again keeps it selected instead of clearing it.
    Build([](Backpack&) { Settings().UnselectHoldedItem = false; });
    std::vector<ItemInfo*> heard;
    HotBar().OnItemSelect.AddListener([&heard](ItemInfo* slot) { heard.push_back(slot); });
    HotBar().Select(1);
    HotBar().Select(1);
    EXPECT_EQ(HotBar().CurrentActiveSlot, 1);
    EXPECT_EQ(heard, (std::vector<ItemInfo*>{HotBar().Items[1].get(), HotBar().Items[1].get()}));
}

TEST_F(BackpackTest, VetoesKeepTheSelectionAndRaiseNothing) {
    Build();
    HotBar().Select(1);
    int heard = 0;
    // Joined after the first selection, so the counter sees only what the vetoed attempts raise.
    HotBar().OnItemSelect.AddListener([&heard](ItemInfo*) { ++heard; });

    // Refusing to let go blocks both ways out: selecting the held slot again, which would clear
    // it, and moving on to another slot.
    HotBar().OnShouldDeselect = [](const ItemInfo&) { return false; };
    HotBar().Select(1);
    HotBar().Select(3);
    EXPECT_EQ(HotBar().CurrentActiveSlot, 1);

    // The first veto is lifted so that the next refusal can only come from OnShouldSelect, which
    // turns slot 3 down because it is empty.
    HotBar().OnShouldDeselect = {};
    HotBar().OnShouldSelect = [](const ItemInfo& slot) { return !slot.Key.empty(); };
    HotBar().Select(3);
    EXPECT_EQ(HotBar().CurrentActiveSlot, 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Stored()->HoldedItemIndex, 1);
}

TEST_F(BackpackTest, WhileTheBackpackIsOpenTheHotBarSelectsNothing) {
    Build();
    Put(HotBar(), 1, "A", 1);
    Backpack::Open();
    RunFor(0.5f);
    Tap(Bar(1));
    // The rule holds for direct calls as well as taps. The same tap selects once the backpack has
    // closed.
    HotBar().Select(2);
    EXPECT_EQ(HotBar().CurrentActiveSlot, -1);
    Backpack::Close();
    RunFor(0.5f);
    Tap(Bar(1));
    EXPECT_EQ(HotBar().CurrentActiveSlot, 1);
}

TEST_F(BackpackTest, AfterTheBackpackClosesTheHotBarShowsEveryItemAgainAndClicksSelect) {
    Build();
    Put(HotBar(), 0, "A", 2);
    // Refusing everything makes sure that slot 0 of the hot bar is hidden, so its return after
    // closing can be seen.
    Backpack::Open([](const ItemInfo&) { return false; });
    EXPECT_TRUE(Bar(0).HideItem);
    EXPECT_TRUE(Bar(0).Draggable) << "the hot bar joins the backpack's drags while it is open";
    Backpack::Close();
    RunFor(0.5f);
    EXPECT_FALSE(Bar(0).HideItem);
    EXPECT_FALSE(Bar(0).Draggable);
    EXPECT_TRUE(Bar(0).transform().GetChild(0).gameObject().activeSelf());
    Tap(Bar(0));
    EXPECT_EQ(HotBar().CurrentActiveSlot, 0);
}

TEST_F(BackpackTest, TheSelectedSlotIsAnnouncedAgainWhenItsStackChanges) {
    Build();
    // The slot is selected while empty, so the announcement expected later can only come from the
    // stack arriving in it.
    HotBar().Select(0);
    std::vector<std::string> heard;
    HotBar().OnItemSelect.AddListener(
        [&heard](ItemInfo* slot) { heard.push_back(slot ? Content(*slot) : "none"); });
    // The backpack's slots are taken first; the rest spills into the hot bar.
    for (int i = 0; i < 24; ++i) Put(*backpack, i, "B", 64);
    // An unlimited backpack would grow a 25th slot and nothing would reach the hot bar. Fixed
    // makes the five items spill over into its first slot.
    backpack->SlotConstraint = Ondravex::Storage::SlotConstraint::Fixed;
    backpack->AddItem(engine::Assets::Find<Ondravex::Storage::Item>("A"), 5);
    EXPECT_EQ(Content(*HotBar().Items[0]), "A:5");
    EXPECT_EQ(Content(Bar(0)), "A:5");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "A:5"), heard.end());
}

TEST_F(BackpackTest, WithoutTheHotBarSwitchTheHotBarIsGoneAndAddsStayInTheBackpack) {
    Backpack& pack = Build([](Backpack&) {
        Settings().HoldableSlots = false;
        Settings().BackpackSlotType = Ondravex::Storage::SlotConstraint::Fixed;
    });
    EXPECT_FALSE(pack.holdableStorage);
    // The hot bar component is still registered, but the backpack holds no link to it, so adds do
    // not spill over.
    EXPECT_TRUE(Instance::Has<HoldableStorage>());
    for (int i = 0; i < 24; ++i) Put(pack, i, "B", 64);
    bool failed = false;
    // All 24 slots hold full stacks of "B", so one "A" has no place to go and the add must report
    // failure.
    pack.AddItem(engine::Assets::Find<Ondravex::Storage::Item>("A"), 1, {},
                 [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    Backpack::Open();
    Backpack::Close();
    RunFor(0.5f);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

// The fish chest's aquarium takes one from the clicked slot, which refreshes the open storage.
TEST_F(BackpackTest, AClickHandlerMayTakeFromItsSlotAndRefreshTheBackpack) {
    Backpack& pack = Build();
    Put(pack, 1, "A", 3);
    int clicks = 0;
    // The handler reads this captured text after TakeItem has refreshed the backpack. If the
    // refresh replaced the handler while it was running, the text would be gone by then.
    const std::string tag = "kept by the handler";
    Backpack::Open({}, [&clicks, tag](StorageSlot& view) {
        Backpack::TakeItem(view, 1);
        clicks += tag.empty() ? 0 : 1;
    });
    RunFor(0.5f);
    Click(Pack(1));
    Click(Pack(1));
    EXPECT_EQ(clicks, 2);
    // Two clicks take one each, so three become one. The second click also shows that the handler
    // is still in place after the first refresh.
    EXPECT_EQ(Content(*pack.Items[1]), "A:1");
    EXPECT_TRUE(pack.IsActive());
}

TEST_F(BackpackTest, TheFacadeFindsTheRegisteredBackpackWhenItsOwnIsUnset) {
    // Called before any scene exists, so the lookup fails and only an error is logged.
    Backpack::Open();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There is no backpack in the scene"));
    Backpack& pack = Build();
    Backpack::instance = nullptr;
    Backpack::Open();
    EXPECT_TRUE(pack.IsActive());
    // The lookup through the registry also stores what it found, so instance is set again after
    // the call.
    EXPECT_EQ(Backpack::instance.Get(), &pack);
}

}  // namespace
