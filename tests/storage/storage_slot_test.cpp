// Slot views under the player's mouse: a click against a hold, lifting a
// stack, the previews while it is carried, and what the release does (merge,
// partial merge, exchange, drop into the world, nothing), with every storage
// involved saved. Everything goes through the scripted mouse.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backpack_fixture.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "storage/pickable_item.hpp"

namespace {

using Ondravex::Storage::ItemInfo;
using Ondravex::Storage::PickableItem;
using storage_testing::Backpack;
using storage_testing::Content;
using storage_testing::StorageSlot;

// What one view raised, in order.
struct Heard {
    // The listeners capture `this` and are not removed, so a Heard must stay where it was made and
    // outlive the events its view raises.
    explicit Heard(StorageSlot& view) {
        view.OnClickEvent.AddListener([this] { events.push_back("click"); });
        view.OnDragStart.AddListener([this] { events.push_back("drag start"); });
        view.OnDragEnd.AddListener([this] { events.push_back("drag end"); });
        // Reads the slot as it is when the event is raised. A completed drop has already emptied
        // it, which is why tests expect "dropped (empty)".
        view.OnDropItemEvent.AddListener([this](ItemInfo& slot) {
            events.push_back("dropped " + (Content(slot).empty() ? "(empty)" : Content(slot)));
        });
        view.OnItemSwitch.AddListener([this](StorageSlot& other) {
            events.push_back("switched with " + std::to_string(other.Index()));
        });
    }
    std::vector<std::string> events;
};

// Helpers for drags between the backpack and the hot bar. A view's icon and count label leave it
// for the drag layer during a drag, so several helpers deal with where those parts are.
class SlotDragTest : public storage_testing::BackpackTest {
protected:
    // The backpack open, so the cursor is free and the hot bar joins the drags.
    Backpack& Opened(const std::function<void(Backpack&)>& configure = {}) {
        // The half second lets the backpack finish opening before the mouse is used. Saves are
        // zeroed afterwards, so a test can claim that a drag saved nothing.
        Backpack& pack = Build(configure);
        Backpack::Open();
        RunFor(0.5f);
        saves = 0;
        return pack;
    }
    // A view's count label; taken before a drag carries it off with the icon.
    static engine::Text& LabelOf(const StorageSlot& view) {
        // Child 1 is the label, an order that ExpectPartsHome checks by name.
        return *view.transform().GetChild(1).gameObject().GetComponent<engine::Text>();
    }
    // A label that is switched off may still have old text, so its state is checked first.
    static std::string Shown(const engine::Text& label) {
        return label.gameObject().activeSelf() ? label.text.str() : "(hidden)";
    }
    // Back in place after a drag; pins the template's order too.
    static void ExpectPartsHome(const StorageSlot& view) {
        const engine::Transform& self = view.transform();
        // Stops before GetChild is asked for children that may still be on the drag layer.
        ASSERT_EQ(self.childCount(), 2);
        EXPECT_EQ(self.GetChild(0).gameObject().name, "Icon");
        EXPECT_EQ(self.GetChild(1).gameObject().name, "Count");
        EXPECT_NEAR((self.GetChild(0).position() - self.position()).Magnitude(), 0.0f, 0.01f);
    }
    // A layer as it was first built, from an empty record.
    Backpack& Rebuilt(const std::function<void(Backpack&)>& configure = {}) {
        // The records must be emptied before Opened builds the new layer, or it would load the
        // stacks that the previous case saved.
        if (root != nullptr) engine::DestroyImmediate(&root->gameObject());
        Record().BackpackData = {};
        Record().HoldableData = {};
        return Opened(configure);
    }
    // A point on the panel's background, away from every view.
    engine::Vector2 PanelBackground() const {
        // A few units in from a corner is inside the panel but still in the margin around its
        // slots.
        const auto corners =
            static_cast<const engine::RectTransform&>(backpack->transform()).GetWorldCorners();
        return {corners[0].x + 8, corners[0].y + 8};
    }
    engine::Vector2 HotBarBackground() const {
        const auto corners =
            static_cast<const engine::RectTransform&>(HotBar().transform()).GetWorldCorners();
        return {corners[0].x + 4, corners[0].y + 4};
    }
    std::vector<PickableItem*> Dropped() const { return engine::FindObjectsOfType<PickableItem>(); }
};

// The presses of 0.05 and 0.25 seconds lie on either side of the threshold. A press past it is not
// a click even when it lifts nothing, as the view that does not drag shows, and a small move
// before the lift cancels both outcomes.
TEST_F(SlotDragTest, APressShorterThanTheThresholdClicksAndALongerOneLiftsOnlyWhenHeldStill) {
    struct Case {
        std::string name;
        std::function<void(StorageSlot&)> prepare;
        // Frames held still, then frames held after a small move.
        float stillSeconds;
        // When set, the pointer moves 3 units right after the press, so the lift is given up
        // before its time comes.
        bool movedFirst;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"quick press", {}, 0.05f, false, {"click"}},
        {"held still", {}, 0.25f, false, {"drag start", "drag end"}},
        {"held on a view that does not drag",
         [](StorageSlot& view) { view.Draggable = false; },
         0.25f,
         false,
         {}},
        {"moved before it could lift", {}, 0.25f, true, {}},
        {"an empty view", [](StorageSlot& view) { view.Item->Clear(); }, 0.05f, false, {}},
        {"a hidden view", [](StorageSlot& view) { view.HideItem = true; }, 0.05f, false, {}},
    };
    Backpack& pack = Opened();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own view, so a cleared or hidden view and an earlier case's
        // listeners do not affect the next one.
        StorageSlot& view = Pack(index++);
        // The stack goes in before `prepare` runs, since one case clears it again.
        Put(pack, view.Index(), "A", 5);
        if (c.prepare) c.prepare(view);
        Heard heard(view);
        PointAt(view);
        Press();
        if (c.movedFirst) {
            PointAt(Middle(view) + engine::Vector2(3, 0));
            RunFrames(1);
        }
        RunFor(c.stillSeconds);
        // "held still" is the one case with two events, so more than one expected event stands for
        // a drag in progress.
        EXPECT_EQ(view.IsDragging(), c.expected.size() > 1);
        Release();
        EXPECT_EQ(heard.events, c.expected);
        EXPECT_FALSE(view.IsHolding());
        EXPECT_EQ(Content(*pack.Items[static_cast<std::size_t>(view.Index())]),
                  c.name == "an empty view" ? "" : "A:5")
            << "the stack stays where it was";
        RunFor(0.3f);
    }
}

// A second shake that starts while the view is swelled must not treat that larger scale as its
// resting size.
TEST_F(SlotDragTest, AClickShakesTheViewOnceAtATime) {
    Backpack& pack = Opened();
    Put(pack, 0, "A", 1);
    Pack(0).ClickShake();
    RunFor(0.1f);
    const float swelled = Pack(0).transform().localScale().x;
    EXPECT_GT(swelled, 1.05f);
    Pack(0).ClickShake();
    RunFrames(1);
    EXPECT_GT(Pack(0).transform().localScale().x, 1.0f);
    RunFor(0.2f);
    // Back at exactly 1 after two overlapping shakes, so their scales did not add up.
    EXPECT_FLOAT_EQ(Pack(0).transform().localScale().x, 1.0f);

    // The setting is read at the call, so no rebuild is needed, and the view stays at its size.
    Settings().AnimateClick = false;
    Pack(0).ClickShake();
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(Pack(0).transform().localScale().x, 1.0f);
}

// Stacks of A end at 64. 10 onto 30 gives 40 and empties the source. 10 onto 60 has room for 4,
// which leaves 6 behind. With partial merging off, that same pair changes places instead. The
// labels show the result while the stack is still carried.
TEST_F(SlotDragTest, ReleasingOnAStackOfTheSameKeyMergesWhatFits) {
    struct Case {
        std::string name;
        int dragged, target;
        bool partial;
        // While carried over the target: the dragged view's label, the target's.
        std::string draggedLabel, targetLabel;
        std::string draggedAfter, targetAfter;
    };
    const std::vector<Case> cases = {
        {"all of it", 10, 30, true, "(hidden)", "40", "", "A:40"},
        {"what fits", 10, 60, true, "6", "64", "A:6", "A:64"},
        {"what fits is nothing without partial merging", 10, 60, false, "10", "60", "A:60", "A:10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is changed in the build callback, so the layer starts with it.
        Backpack& pack =
            Rebuilt([&c](Backpack&) { Settings().DragMergePartialItems = c.partial; });
        Put(pack, 0, "A", c.dragged);
        Put(HotBar(), 1, "A", c.target);
        Heard heard(Pack(0));
        // Both labels are fetched before the lift, while they are still children of their views.
        const engine::Text& draggedLabel = LabelOf(Pack(0));
        const engine::Text& targetLabel = LabelOf(Bar(1));
        Lift(Pack(0));
        PointAt(Bar(1));
        // The drag target and the previews follow the pointer as frames run, so they are read a
        // few frames later.
        RunFrames(3);
        EXPECT_EQ(Pack(0).DragTarget(), &Bar(1));
        EXPECT_EQ(Shown(draggedLabel), c.draggedLabel);
        EXPECT_EQ(Shown(targetLabel), c.targetLabel);
        Release();
        EXPECT_EQ(Content(*pack.Items[0]), c.draggedAfter);
        EXPECT_EQ(Content(*HotBar().Items[1]), c.targetAfter);
        // A merge raises the same switch event as an exchange, and the drag ends after it.
        EXPECT_EQ(heard.events,
                  (std::vector<std::string>{"drag start", "switched with 1", "drag end"}));
        // Both storages are saved, so the stored text holds both sides.
        const auto stored = Stored();
        EXPECT_EQ(Content(stored->BackpackData.Items.at(0)), c.draggedAfter);
        EXPECT_EQ(Content(stored->HoldableData.Items.at(1)), c.targetAfter);
        RunFor(0.3f);
    }
}

// An exchange happens whenever nothing can merge: the keys differ, the target is already at 64, or
// it is empty. In the last case the exchange amounts to a move, because the source slot receives
// the empty content.
TEST_F(SlotDragTest, ReleasingOnAFullStackOrAnotherKeyExchangesAcrossStoragesToo) {
    struct Case {
        std::string name;
        std::string targetKey;
        int targetCount;
        bool inHotBar;
    };
    for (const Case& c : {Case{"a full stack", "A", 64, false}, Case{"another key", "B", 5, false},
                          Case{"another key in the hot bar", "B", 5, true},
                          Case{"an empty slot of the hot bar", "", 0, true}}) {
        SCOPED_TRACE(c.name);
        Backpack& pack = Rebuilt();
        Put(pack, 2, "A", 10);
        // `other` may be the backpack itself, so the same code covers an exchange within one
        // storage and across two.
        Ondravex::Storage::UIStorage& other =
            c.inHotBar ? static_cast<Ondravex::Storage::UIStorage&>(HotBar()) : pack;
        if (!c.targetKey.empty()) Put(other, 4, c.targetKey, c.targetCount);
        DragTo(Pack(2), View(other, 4));
        // What slot 2 must hold afterwards is the target's former content, or "" if the target was
        // empty.
        const std::string moved =
            c.targetKey.empty() ? "" : c.targetKey + ":" + std::to_string(c.targetCount);
        EXPECT_EQ(Content(*pack.Items[2]), moved);
        EXPECT_EQ(Content(*other.Items[4]), "A:10");
        // The view must show the new content as well, not just the slot behind it.
        EXPECT_EQ(Content(Pack(2)), moved);
        const auto stored = Stored();
        EXPECT_EQ(Content(stored->BackpackData.Items.at(2)), moved);
        EXPECT_EQ(Content((c.inHotBar ? stored->HoldableData : stored->BackpackData).Items.at(4)),
                  "A:10");
        // An exchange carries the icons of both views, so both must have their parts back.
        ExpectPartsHome(Pack(2));
        ExpectPartsHome(View(other, 4));
    }
}

// A stack carried off the hot bar leaves both records right, whichever way it goes.
TEST_F(SlotDragTest, MovingAStackOffTheHotBarSavesTheHotBarAndTheBackpack) {
    Backpack& pack = Opened();
    Put(HotBar(), 0, "C", 4);
    Put(pack, 7, "C", 3);
    // A merge first, with 4 + 3 = 7 below the limit of 10 for C; the second drag below is a move
    // to an empty slot. The source's save matters as much as the target's, for otherwise the stack
    // would be in both records.
    DragTo(Bar(0), Pack(7));
    EXPECT_EQ(Content(*HotBar().Items[0]), "");
    EXPECT_EQ(Content(*pack.Items[7]), "C:7");
    auto stored = Stored();
    EXPECT_EQ(Content(stored->HoldableData.Items.at(0)), "");
    EXPECT_EQ(Content(stored->BackpackData.Items.at(7)), "C:7");

    Put(HotBar(), 3, "B", 2);
    DragTo(Bar(3), Pack(11));
    stored = Stored();
    EXPECT_EQ(Content(stored->HoldableData.Items.at(3)), "");
    EXPECT_EQ(Content(stored->BackpackData.Items.at(11)), "B:2");
}

// A drop moves the whole stack out: the slot is emptied and saved, and one world item carries the
// key and the count, placed at the spawn point.
TEST_F(SlotDragTest, ReleasingOverEmptySpaceDropsTheStackIntoTheWorld) {
    Backpack& pack = Opened();
    Put(pack, 3, "B", 7);
    Heard heard(Pack(3));
    DragTo(Pack(3), kEmptySpace);

    EXPECT_EQ(Content(*pack.Items[3]), "");
    EXPECT_FALSE(Pack(3).transform().GetChild(0).gameObject().activeSelf());
    const auto dropped = Dropped();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->item->Key, "B");
    EXPECT_EQ(dropped[0]->itemCount, 7);
    EXPECT_EQ(dropped[0]->transform().position(), spawn->position());
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"drag start", "dropped (empty)", "drag end"}));
    EXPECT_EQ(Content(Stored()->BackpackData.Items.at(3)), "");
}

// The space between slots still belongs to a storage, so a release there is a miss and not a drop.
TEST_F(SlotDragTest, ReleasingOverAStorageButOffItsViewsKeepsTheStack) {
    Backpack& pack = Opened();
    Put(pack, 3, "B", 7);
    Heard heard(Pack(3));
    for (const engine::Vector2 point : {PanelBackground(), HotBarBackground()}) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        // One Heard serves both points, so the events of the first drag are removed before the
        // second.
        heard.events.clear();
        DragTo(Pack(3), point);
        EXPECT_EQ(Content(*pack.Items[3]), "B:7");
        EXPECT_TRUE(Dropped().empty());
        EXPECT_EQ(heard.events, (std::vector<std::string>{"drag start", "drag end"}));
        ExpectPartsHome(Pack(3));
    }
    // Nothing changed hands, so no storage has reason to save.
    EXPECT_EQ(saves, 0);
}

// Dropping can be forbidden by a call or by the setting, and the stack stays put in either case.
// After the setting changes, Refresh is called before the next drag.
TEST_F(SlotDragTest, AViewThatMayNotDropReturnsItsStack) {
    Backpack& pack = Opened();
    Put(pack, 3, "B", 7);
    Backpack::PreventDropItem();
    DragTo(Pack(3), kEmptySpace);
    EXPECT_EQ(Content(*pack.Items[3]), "B:7");
    EXPECT_TRUE(Dropped().empty());

    Settings().DropItems = false;
    Backpack::Refresh();
    DragTo(Pack(3), kEmptySpace);
    EXPECT_EQ(Content(*pack.Items[3]), "B:7");
    EXPECT_TRUE(Dropped().empty());
}

// A drop that could not happen leaves the stack and is not reported as a drop.
TEST_F(SlotDragTest, AFailedDropIsNotReportedAsADrop) {
    Backpack& pack = Opened();
    Put(pack, 3, "B", 7);
    // Without a spawn point the drop fails after the release, so the slot must not have been
    // emptied, reported or saved by then.
    pack.DropItemSpawnPoint = nullptr;
    Heard heard(Pack(3));
    DragTo(Pack(3), kEmptySpace);
    EXPECT_EQ(Content(*pack.Items[3]), "B:7");
    EXPECT_TRUE(Dropped().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cant drop item : No Spawn Point Specified"));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"drag start", "drag end"}));
    EXPECT_EQ(saves, 0);
}

// Previews change labels and icons but not the slots, and moving on must undo the last one before
// the next is shown. The contents at the end therefore equal those at the start.
TEST_F(SlotDragTest, CarryingAStackPastViewsPreviewsEachAndPutsTheLastBack) {
    Backpack& pack = Opened();
    Put(pack, 0, "A", 10);
    Put(pack, 1, "B", 3);
    Put(pack, 2, "A", 30);
    const engine::Text& mergeLabel = LabelOf(Pack(2));
    Lift(Pack(0));
    // The icon left for the drag layer, and the label went with it.
    EXPECT_EQ(Pack(0).transform().childCount(), 0);

    // Over another key: an exchange preview takes its icon onto the drag layer.
    PointAt(Pack(1));
    RunFrames(3);
    EXPECT_EQ(Pack(0).DragTarget(), &Pack(1));
    // The target's icon and label have both left it, as they would in a real exchange.
    EXPECT_EQ(Pack(1).transform().childCount(), 0);

    // Over a stack it merges into: the first target gets its parts back.
    PointAt(Pack(2));
    RunFrames(3);
    EXPECT_EQ(Pack(0).DragTarget(), &Pack(2));
    EXPECT_EQ(Pack(1).transform().childCount(), 2);
    // The label shows 10 + 30 = 40 while the slot itself still holds 30.
    EXPECT_EQ(Shown(mergeLabel), "40");

    // Off every view: no target, and the merge preview is undone.
    PointAt(kEmptySpace);
    RunFrames(3);
    EXPECT_EQ(Pack(0).DragTarget(), nullptr);
    EXPECT_EQ(Shown(mergeLabel), "30");
    // Goes back to its own view before the release, because letting go over empty space would drop
    // the stack.
    PointAt(Pack(0));
    RunFrames(2);
    Release();
    // Time for the icons to travel back before their positions are checked.
    RunFor(0.3f);
    EXPECT_EQ(Content(*pack.Items[0]), "A:10");
    EXPECT_EQ(Content(*pack.Items[1]), "B:3");
    EXPECT_EQ(Content(*pack.Items[2]), "A:30");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectPartsHome(Pack(i));
    }
}

TEST_F(SlotDragTest, ClosingThePanelUnderADragPutsTheIconBack) {
    Backpack& pack = Opened();
    Put(pack, 5, "A", 2);
    Heard heard(Pack(5));
    Lift(Pack(5));
    ASSERT_TRUE(Pack(5).IsDragging());
    // The mouse button is still down and no frame runs before the checks, so the drag must be
    // cleaned up as part of switching the panel off.
    pack.gameObject().SetActive(false);
    ExpectPartsHome(Pack(5));
    EXPECT_FALSE(Pack(5).IsHolding());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"drag start", "drag end"}));
    EXPECT_EQ(Content(*pack.Items[5]), "A:2");
}

// During an exchange preview the parts of two views are on the drag layer, outside the backpack's
// own objects. Destroying the backpack does not take them along by itself, so the drag has to
// clear them.
TEST_F(SlotDragTest, DestroyingTheStoragesMidDragLeavesNothingOnTheDragLayer) {
    Backpack& pack = Opened();
    Put(pack, 5, "A", 2);
    Put(pack, 6, "B", 2);
    Lift(Pack(5));
    PointAt(Pack(6));
    RunFrames(3);
    ASSERT_EQ(Pack(6).transform().childCount(), 0) << "an exchange preview is showing";
    // Fetched before the backpack goes, since it is reached through it; the layer itself lives on.
    engine::Transform& layer = *pack.DragParent;
    ASSERT_GT(layer.childCount(), 0);
    engine::Destroy(&pack.gameObject());
    // Destroy does not act at once, so frames have to run before the layer is counted.
    RunFrames(2);
    EXPECT_EQ(layer.childCount(), 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
    // The button is still down from Lift, so it is let go before the test ends.
    Release();
}

}  // namespace
