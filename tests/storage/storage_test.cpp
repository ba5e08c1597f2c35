/*
 * Checks how a storage adds, takes, counts, copies and drops items, alone or together with the
 * storage connected to it. The larger tests are tables: a case builds its storages from slot
 * strings such as "A:60", runs one operation, then compares the slots as Picture renders them, the
 * notes in the journal and the errors in the log. Callbacks and saves write to the same journal,
 * so a case fixes their order as well as the fact that they happened. The rule that recurs is all
 * or nothing: an add, take or drop that cannot be carried out leaves the slots as they were.
 */
#include "storage/storage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "storage/pickable_item.hpp"
#include "storage/storage_slot.hpp"
#include "storage_fixture.hpp"

namespace storage_testing {
namespace {

using Ondravex::Storage::ItemCollection;
using Ondravex::Storage::PickableItem;
using Ondravex::Storage::SlotConstraint;
using Ondravex::Storage::StorageSlot;

// A fixed storage fails an add once its slots are full, while an unlimited one appends new slots
// for the rest.
constexpr auto kFixed = SlotConstraint::Fixed;
constexpr auto kUnlimited = SlotConstraint::Unlimited;

// "own" is the storage asked; "bar" is its connected storage when the case has one.
struct AddCase {
    std::string name;
    // One string per slot, in slot order: "A:60" is 60 items of key A, "" is an empty slot, and
    // "?Gone:3" is a slot still kept for an item that is not known.
    std::vector<std::string> own;
    std::vector<std::string> bar;
    // When false, no second storage is made and barAfter is not compared.
    bool connected;
    SlotConstraint constraint;
    std::string key;
    int count;
    std::vector<std::string> ownAfter;
    std::vector<std::string> barAfter;
    // The expected notes in order. When the add reaches the connected storage, "bar saved" comes
    // first, then "success", then "own saved": the other storage is finished before the caller
    // hears of success, and the storage asked saves last.
    Journal journal;
};

// The order of places is own matching stacks, own empty slots, then the connected storage. With 70
// added to three empty slots, 64 fill the first and 6 go to the second. With 10 added to {"",
// "A:60"}, 4 top up the stack and 6 go to the earlier empty slot. An add of 69 to {"A:60", ""}
// fails because the room is only 4 + 64 = 68 and the connected B stack offers none.
TEST_F(StorageTest, AddPlansStacksThenEmptySlotsHereThenInTheConnectedStorage) {
    const std::vector<AddCase> cases = {
        {"a stack over its MaxStack spills into the next empty slot",
         {"", "", ""},
         {},
         false,
         kFixed,
         "A",
         70,
         {"A:64", "A:6", ""},
         {},
         {"success", "own saved"}},
        {"a partial stack is topped up before an earlier empty slot",
         {"", "A:60"},
         {},
         false,
         kFixed,
         "A",
         10,
         {"A:6", "A:64"},
         {},
         {"success", "own saved"}},
        {"slots taken by other keys send the items to the connected storage",
         {"B:5", "C:3"},
         {"", ""},
         true,
         kFixed,
         "A",
         10,
         {"B:5", "C:3"},
         {"A:10", ""},
         {"bar saved", "success", "own saved"}},
        {"what does not fit here goes on into the connected storage",
         {"A:60"},
         {"", ""},
         true,
         kFixed,
         "A",
         10,
         {"A:64"},
         {"A:6", ""},
         {"bar saved", "success", "own saved"}},
        {"own empty slots come before the connected storage's stacks",
         {""},
         {"A:60"},
         true,
         kFixed,
         "A",
         10,
         {"A:10"},
         {"A:60"},
         {"success", "own saved"}},
        {"an add that does not fit changes no slot",
         {"A:60", ""},
         {"B:1"},
         true,
         kFixed,
         "A",
         69,
         {"A:60", ""},
         {"B:1"},
         {"failed"}},
        {"an unlimited storage grows by full stacks after its last slot",
         {"A:60"},
         {},
         false,
         kUnlimited,
         "A",
         70,
         {"A:64", "A:64", "A:2"},
         {},
         {"success", "own saved"}},
        {"a stack above MaxStack keeps its items and takes no more",
         {"A:70", "", ""},
         {},
         false,
         kFixed,
         "A",
         2,
         {"A:70", "A:2", ""},
         {},
         {"success", "own saved"}},
        {"an unlimited storage grows only by the added count past a stack above MaxStack",
         {"A:200"},
         {},
         false,
         kUnlimited,
         "A",
         2,
         {"A:200", "A:2"},
         {},
         {"success", "own saved"}},
        {"a slot kept for an unknown item is no room",
         {"?Gone:3", ""},
         {},
         false,
         kFixed,
         "A",
         10,
         {"?Gone:3", "A:10"},
         {},
         {"success", "own saved"}},
        {"a count of 0 succeeds, changes nothing and saves",
         {"A:5"},
         {""},
         true,
         kFixed,
         "A",
         0,
         {"A:5"},
         {""},
         {"success", "own saved"}},
        {"a negative count is refused",
         {"A:5", ""},
         {},
         false,
         kUnlimited,
         "A",
         -3,
         {"A:5", ""},
         {},
         {"failed"}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& own = Make("own", c.own, c.constraint);
        if (c.connected) own.connected = &Make("bar", c.bar);
        // Cleared after the storages are built, so that the notes compared below come from this
        // add alone and not from setup or an earlier case.
        journal.clear();
        log.Clear();

        own.AddItem(&ItemOf(c.key), c.count, Note("success"), Note("failed"));

        // For growth past an oversized stack, "A:200" plus 2 must give "A:200", "A:2": the excess
        // over MaxStack is neither moved nor counted as part of what has to be placed.
        EXPECT_EQ(Picture(own), c.ownAfter);
        if (c.connected) {
            EXPECT_EQ(Picture(*own.connected), c.barAfter);
        }
        EXPECT_EQ(journal, c.journal);
        // Only a negative count is logged as an error. An add that merely lacks room reports
        // through the failed callback and leaves the log empty.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.count < 0 ? 1 : 0);
    }
}

// Slots 1 and 2 are empty; slot 0 holds `held` of the kind `heldKind`.
struct LimitCase {
    std::string name;
    // Names passed to ItemOf, not keys: "A" and "NarrowA" are two definitions that share the key
    // "A".
    std::string heldKind;
    int held;
    std::string addedKind;
    int count;
    std::vector<std::string> after;
    Journal journal;
};

// Adds a second item definition so that two kinds with different limits can meet in one slot.
class StackLimitTest : public StorageTest {
protected:
    // A second definition under the key "A" that stacks to 10 only, as an
    // edited or added content file can make.
    StackLimitTest() {
        auto item = std::make_unique<Ondravex::Storage::OXItem>();
        // The name is what tells this definition from the wide one, because the key below is the
        // same.
        item->name = "NarrowA";
        item->Key = "A";
        item->MaxStack = 10;
        engine::Assets::Add(std::move(item));
    }
};

// The limit that counts is that of the item already in the slot, not of the item being added. A
// wide A at 5 takes 30 narrow ones and reaches 35, under its own 64. A narrow stack at 5 takes
// only 5 more to reach 10, and the other 25 wide ones go to the next slot. The room there is 5 +
// 64 + 64 = 133, so an add of 134 must fail.
TEST_F(StackLimitTest, AStackTakesUpToTheLimitOfTheItemAlreadyInItsSlot) {
    const std::vector<LimitCase> cases = {
        {"a wide stack takes a narrow kind up to its own limit",
         "A",
         5,
         "NarrowA",
         30,
         {"A:35", "", ""},
         {"success", "own saved"}},
        {"a narrow stack takes a wide kind only up to its own limit",
         "NarrowA",
         5,
         "A",
         30,
         {"A:10", "A:25", ""},
         {"success", "own saved"}},
        {"more than the limits leave room for changes nothing",
         "NarrowA",
         5,
         "A",
         134,
         {"A:5", "", ""},
         {"failed"}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& own = Make("own", {"", "", ""});
        // Inserted by item rather than written as a slot string, since the test depends on which
        // of the two definitions sharing a key is held. If this fails, the rest of the case means
        // nothing, hence the assertion.
        ASSERT_TRUE(own.Items[0]->TryInsert(&ItemOf(c.heldKind), c.held));
        const std::vector<ItemCollection> items = {
            {.Item = &ItemOf(c.addedKind), .Count = c.count}};
        // The case has no field of its own for this: whether the add fits is read from the first
        // expected note.
        const bool fits = c.journal.front() == "success";
        journal.clear();
        log.Clear();

        // Asked before the add, while the slots are still untouched, so that Enough and AddItem
        // judge the same state and have to agree.
        EXPECT_EQ(own.Enough(items), fits);
        own.AddItem(&ItemOf(c.addedKind), c.count, Note("success"), Note("failed"));

        EXPECT_EQ(Picture(own), c.after);
        // Picture shows both kinds as "A", so the item itself is compared to prove that topping up
        // did not swap the definition in the slot.
        EXPECT_EQ(own.Items[0]->Item.Get(), &ItemOf(c.heldKind));
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

// Covers a plan that looks possible but breaks while it is carried out. Slot 0 has room for 4 of
// the 10, and slot 1 is planned for the other 6 but refuses them. Slot 0 must end at 60, not 64,
// and no update or save may be heard.
TEST_F(StorageTest, AnAddWhosePlannedInsertIsRefusedChangesNothing) {
    TestStorage& own = Make("own", {"A:60", "", ""});
    // A slot whose key says "A" while it holds a B: planned for A, refused on insert.
    ItemInfo& odd = *own.Items[1];
    // The fields are set directly because a normal insert would not leave the key and the item
    // disagreeing.
    odd.Item = &ItemOf("B");
    odd.Key = "A";
    odd.Count = 1;
    journal.clear();

    own.AddItem(&ItemOf("A"), 10, Note("success"), Note("failed"));

    EXPECT_EQ(own.Items[0]->Count, 60);
    EXPECT_EQ(odd.Item.Get(), &ItemOf("B"));
    EXPECT_EQ(odd.Count, 1);
    EXPECT_TRUE(Ondravex::Storage::ItemInfoExtension::IsEmpty(own.Items[2]));
    EXPECT_EQ(journal, (Journal{"failed"}));
    EXPECT_TRUE(own.updates.empty());
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "Adding 10 \"A\" failed: a planned slot refused its share; nothing was added"}));
}

// The count given is cut to kMostSavedCount, which bounds how much a bad save can bring in. The
// following add of 1 finds that stack over its limit and must grow the storage by exactly one
// slot, not by enough slots to spread the old count.
TEST_F(StorageTest, ADamagedSavedCountCannotGrowAnUnlimitedStorageWithoutBound) {
    TestStorage& own = Make("own", {"A:640000"}, kUnlimited);
    const int ceiling = ItemInfo::kMostSavedCount;
    // Guards the premise: if the ceiling were raised to 640000 or more, nothing would be cut and
    // the test would prove nothing.
    ASSERT_LT(ceiling, 640000);

    own.AddItem(&ItemOf("A"), 1);

    EXPECT_EQ(Picture(own), (std::vector<std::string>{"A:" + std::to_string(ceiling), "A:1"}));
    EXPECT_EQ(own.newSlots, 1);
}

// Updates come in the order the slots are filled or emptied. Adding 70 to {"", "A:60", "B:1"} puts
// 4 in own 1 and 64 in own 0, then 1 in bar 0, which held 63, and the last 1 in bar 1. Slots that
// do not change are not announced, and neither are grown ones, which count as new slots instead.
TEST_F(StorageTest, OnItemUpdateHearsEachSlotAnAddOrTakeChanged) {
    struct Case {
        std::string name;
        std::vector<std::string> own;
        std::vector<std::string> bar;
        std::function<void(TestStorage&)> act;
        Journal updates;
    };
    const std::vector<Case> cases = {
        {"an add, stacks here, empty slots here, then the connected storage",
         {"", "A:60", "B:1"},
         {"A:63", ""},
         [this](TestStorage& own) { own.AddItem(&ItemOf("A"), 70); },
         {"own 1", "own 0", "bar 0", "bar 1"}},
        {"a take, here before the connected storage",
         {"A:2", "B:1", "A:1"},
         {"A:4"},
         [](TestStorage& own) { own.TakeItem("A", 4); },
         {"own 0", "own 2", "bar 0"}},
        {"a take by tag",
         {"C:1", "A:1", "D:5"},
         {},
         [](TestStorage& own) { own.TakeTag("Junk", 2); },
         {"own 0", "own 2"}},
        {"grown slots are announced as new slots only",
         {"A:64"},
         {},
         [this](TestStorage& own) {
             own.SlotConstraint = kUnlimited;
             own.AddItem(&ItemOf("A"), 10);
         },
         {}},
        {"a failed add",
         {"B:1"},
         {"B:1"},
         [this](TestStorage& own) { own.AddItem(&ItemOf("A"), 1); },
         {}},
        {"a failed take", {"A:1"}, {"A:1"}, [](TestStorage& own) { own.TakeItem("A", 3); }, {}},
        {"a count of 0", {"A:1"}, {}, [](TestStorage& own) { own.TakeItem("A", 0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& own = Make("own", c.own);
        // An empty list here means that there is no connected storage, not one without slots.
        if (!c.bar.empty()) own.connected = &Make("bar", c.bar);

        c.act(own);

        EXPECT_EQ(own.updates, c.updates);
        if (!c.bar.empty()) {
            // Changes in the connected storage are heard by the storage that was asked, as "bar 0"
            // and the like, and not by the connected one. The cast holds because Make built that
            // storage as a TestStorage.
            EXPECT_TRUE(static_cast<TestStorage&>(*own.connected).updates.empty());
        }
    }
}

// 130 splits into 64 + 64 + 2, which takes three new slots after the B stack.
TEST_F(StorageTest, GrownSlotsBelongToTheStorageAndAreAnnounced) {
    TestStorage& own = Make("own", {"B:1"}, kUnlimited);
    own.AddItem(&ItemOf("A"), 130);
    ASSERT_EQ(Picture(own), (std::vector<std::string>{"B:1", "A:64", "A:64", "A:2"}));
    EXPECT_EQ(own.newSlots, 3);
    // A grown slot must point back to its storage just as the slots it started with do.
    for (const auto& slot : own.Items) EXPECT_EQ(slot->storage.Get(), &own);
}

struct TakeCase {
    std::string name;
    std::vector<std::string> own;
    std::vector<std::string> bar;
    // "key", "item" or "tag"
    std::string form;
    // A key, an item name or a tag, depending on form.
    std::string what;
    int count;
    std::vector<std::string> ownAfter;
    std::vector<std::string> barAfter;
    Journal journal;
};

// Taking 12 from stacks of 5, 5 and 5 empties the first two and leaves 3 in the last. By tag, 4
// Junk come as 3 from C and 1 from D, passing over the A stack between them. The connected storage
// is touched only for what the own slots lack, and "bar saved" appears only then. "Shin" finds
// nothing, as part of a tag is not a match.
TEST_F(StorageTest, TakeByKeyItemOrTagEmptiesEarlierSlotsFirstAndOwnSlotsBeforeConnected) {
    const std::vector<TakeCase> cases = {
        {"a key spread over three slots",
         {"A:5", "B:1", "A:5", "A:5"},
         {"A:9"},
         "key",
         "A",
         12,
         {"", "B:1", "", "A:3"},
         {"A:9"},
         {"success", "own saved"}},
        {"by item, the rest from the connected storage",
         {"A:2", "B:1"},
         {"A:4"},
         "item",
         "A",
         3,
         {"", "B:1"},
         {"A:3"},
         {"bar saved", "success", "own saved"}},
        {"by tag, across kinds",
         {"C:3", "A:5", "D:2"},
         {"C:1"},
         "tag",
         "Junk",
         4,
         {"", "A:5", "D:1"},
         {"C:1"},
         {"success", "own saved"}},
        {"a tag is matched whole",
         {"C:3"},
         {"D:2"},
         "tag",
         "Shin",
         1,
         {"C:3"},
         {"D:2"},
         {"failed"}},
        {"not enough anywhere changes nothing",
         {"A:3", "B:1"},
         {"A:1"},
         "key",
         "A",
         5,
         {"A:3", "B:1"},
         {"A:1"},
         {"failed"}},
        {"a count of 0 succeeds and saves",
         {"A:3"},
         {""},
         "item",
         "A",
         0,
         {"A:3"},
         {""},
         {"success", "own saved"}},
        {"a negative count is refused",
         {"A:3"},
         {""},
         "tag",
         "Junk",
         -1,
         {"A:3"},
         {""},
         {"failed"}},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& own = Make("own", c.own);
        own.connected = &Make("bar", c.bar);
        journal.clear();
        log.Clear();

        // A mistyped form would run none of the three calls, but the case would still fail,
        // because its expected journal is not empty.
        if (c.form == "key") own.TakeItem(c.what, c.count, Note("success"), Note("failed"));
        if (c.form == "item")
            own.TakeItem(ItemOf(c.what), c.count, Note("success"), Note("failed"));
        if (c.form == "tag") own.TakeTag(c.what, c.count, Note("success"), Note("failed"));

        EXPECT_EQ(Picture(own), c.ownAfter);
        EXPECT_EQ(Picture(*own.connected), c.barAfter);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.count < 0 ? 1 : 0);
    }
}

// The storage has a single slot, so the add of B inside the callback can succeed only if the take
// has already emptied it.
TEST_F(StorageTest, TakeSuccessCallbackSeesTheSlotsAlreadyChanged) {
    TestStorage& own = Make("own", {"A:5"});
    // Starts as true so that a callback that never runs also fails the test.
    bool heldDuringCallback = true;
    own.TakeItem("A", 5, [&] {
        heldDuringCallback = own.Contains("A", 1);
        // A second operation started from the callback works on the new state.
        own.AddItem(&ItemOf("B"), 2);
    });
    EXPECT_FALSE(heldDuringCallback);
    EXPECT_EQ(Picture(own), (std::vector<std::string>{"B:2"}));
}

// A counts 3 here and 4 there, so 7 is held and 8 is not. Junk adds up across kinds, 2 of C and 5
// of D.
TEST_F(StorageTest, ContainsCountsHereAndInTheConnectedStorage) {
    TestStorage& own = Make("own", {"A:3", "C:2", ""});
    own.connected = &Make("bar", {"A:4", "D:5"});
    EXPECT_TRUE(own.Contains("A", 7));
    EXPECT_FALSE(own.Contains("A", 8));
    EXPECT_TRUE(own.Contains(ItemOf("D"), 5));
    EXPECT_TRUE(own.ContainsTag("Junk", 7));
    EXPECT_FALSE(own.ContainsTag("Shiny", 3));
    // Zero of anything is held, even for a key that no slot has or in a storage without slots.
    // Neither call logs an error, which the exact message list below confirms.
    EXPECT_TRUE(own.Contains("Nothing", 0));
    EXPECT_TRUE(Make("empty", {}).ContainsTag("Junk", 0));

    EXPECT_FALSE(own.Contains("A", -1));
    EXPECT_FALSE(own.ContainsTag("Junk", -1));
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Error),
        (std::vector<std::string>{"Counting \"A\" refused: the count -1 is negative",
                                  "Counting the tag \"Junk\" refused: the count -1 is negative"}));
}

// The collections share one plan, so room used by an earlier one is gone for a later one. With
// {"B:1", ""} and two lots of 64 A, either would fit alone but not both. With {"A:60", ""}, the
// first 5 put 4 on the stack and 1 in the empty slot, and the next 60 bring that slot to 61.
TEST_F(StorageTest, EnoughPlansTheWholeListTogetherAsOneAddWould) {
    struct Case {
        std::string name;
        std::vector<std::string> own;
        std::vector<std::string> bar;
        SlotConstraint constraint;
        std::vector<std::pair<std::string, int>> items;
        bool enough;
    };
    const std::vector<Case> cases = {
        {"two full stacks need two free slots",
         {"B:1", ""},
         {},
         kFixed,
         {{"A", 64}, {"A", 64}},
         false},
        {"two kinds into two free slots", {"", ""}, {}, kFixed, {{"A", 64}, {"B", 64}}, true},
        {"a later collection tops up what an earlier one put in a slot",
         {"A:60", ""},
         {},
         kFixed,
         {{"A", 5}, {"A", 60}},
         true},
        {"the connected storage's room counts", {""}, {""}, kFixed, {{"A", 64}, {"B", 64}}, true},
        {"one collection too many", {""}, {""}, kFixed, {{"A", 64}, {"B", 64}, {"C", 1}}, false},
        {"a stack above MaxStack offers no room, an empty slot does",
         {"A:70", ""},
         {},
         kFixed,
         {{"A", 64}},
         true},
        {"an unlimited storage always has room", {"B:1"}, {}, kUnlimited, {{"A", 500}}, true},
        {"an empty list fits", {}, {}, kFixed, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& own = Make("own", c.own, c.constraint);
        if (!c.bar.empty()) own.connected = &Make("bar", c.bar);
        std::vector<ItemCollection> items;
        for (const auto& [key, count] : c.items)
            items.push_back({.Item = &ItemOf(key), .Count = count});

        const auto before = Picture(own);
        EXPECT_EQ(own.Enough(items), c.enough);
        // Enough only plans, so the slots must look the same whatever it answers.
        EXPECT_EQ(Picture(own), before);
    }
}

TEST_F(StorageTest, EnoughRefusesANegativeCountOrAMissingItem) {
    // Unlimited, so that a lack of room cannot be the reason for the refusals.
    TestStorage& own = Make("own", {"", ""}, kUnlimited);
    // The valid first collection shows that one bad entry refuses the whole list, and that the
    // error names the bad one.
    const std::vector<ItemCollection> negative = {{.Item = &ItemOf("A"), .Count = 1},
                                                  {.Item = &ItemOf("B"), .Count = -1}};
    const std::vector<ItemCollection> missing = {{.Item = nullptr, .Count = 1}};
    EXPECT_FALSE(own.Enough(negative));
    EXPECT_FALSE(own.Enough(missing));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Checking room for \"B\" refused: the count -1 is negative",
                                        "Checking room refused: a collection has no item"}));
}

// If the copy shared slots with the original, taking 3 from the copy would empty the original too.
// The slots of the copy must also point back to the copy and not to the storage they were copied
// from.
TEST_F(StorageTest, ACopiedStorageHasSlotsOfItsOwn) {
    TestStorage& original = Make("own", {"A:3", ""});
    TestStorage& copy = engine::Instantiate(original);
    copy.Items[0]->TryTake(ItemOf("A"), 3);
    EXPECT_EQ(Picture(original), (std::vector<std::string>{"A:3", ""}));
    EXPECT_EQ(Picture(copy), (std::vector<std::string>{"", ""}));
    for (const auto& slot : copy.Items) EXPECT_EQ(slot->storage.Get(), &copy);
}

// Sets up what a drop needs: a stack of 7 A, a slot view showing it, a spawn point, and a template
// and parent for the dropped object.
class DropTest : public StorageTest {
protected:
    // The members below are initialised before this body runs, so own and slot already exist here.
    DropTest() {
        engine::GameObject& spawn = engine::GameObject::Create("Spawn");
        spawn.transform().SetPosition({1, 2, 3});
        own.DropItemSpawnPoint = &spawn.transform();
        dropParent = &engine::GameObject::Create("Dropped").transform();
        // The parent and template are set through Storage rather than through own, so they are not
        // tied to one storage.
        Storage::DroppedItemParent = dropParent;
        Storage::DroppedItemTemplate =
            &engine::GameObject::Create("PickableTemplate").AddComponent<PickableItem>();
        slot.storage = &own;
        slot.Item = own.Items[0];
        slot.OnVisualUpdated.AddListener([this] { journal.push_back("visual"); });
        // Comes last so that the notes in a test start with its own drop.
        journal.clear();
    }

    TestStorage& own = Make("own", {"A:7", ""});
    StorageSlot& slot = engine::GameObject::CreateUI("Slot").AddComponent<StorageSlot>();
    engine::Transform* dropParent = nullptr;
};

// The dropped object takes over the item, the whole count of 7 and the spawn position. The view is
// refreshed before the storage saves.
TEST_F(DropTest, DropPutsTheStackIntoTheWorldAndEmptiesTheSlot) {
    own.DropItem(slot);

    ASSERT_EQ(dropParent->childCount(), 1);
    const auto* dropped = dropParent->GetChild(0).gameObject().GetComponent<PickableItem>();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->item.Get(), &ItemOf("A"));
    EXPECT_EQ(dropped->itemCount, 7);
    EXPECT_EQ(dropped->transform().position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(Picture(own), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(journal, (Journal{"visual", "own saved"}));
}

// A hidden view and an empty slot are ordinary cases and stay silent, while a missing spawn point
// or template logs an error. In none of them may an object appear or the stack be lost.
TEST_F(DropTest, DropWithoutWhatItNeedsLeavesTheSlot) {
    struct Case {
        std::string name;
        // Spoils exactly one precondition, so the outcome can be put down to that one.
        std::function<void()> breakIt;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"hidden view", [this] { slot.HideItem = true; }, ""},
        {"empty slot", [this] { slot.Item = own.Items[1]; }, ""},
        {"no spawn point", [this] { own.DropItemSpawnPoint = nullptr; },
         "Cant drop item : No Spawn Point Specified"},
        {"no template", [] { Storage::DroppedItemTemplate = nullptr; },
         "Cant drop item : No Dropped Item Template Specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept before the case spoils the setup, since one fixture serves the whole table.
        const auto spawn = own.DropItemSpawnPoint;
        const auto original = Storage::DroppedItemTemplate;
        c.breakIt();
        log.Clear();

        own.DropItem(slot);

        EXPECT_EQ(Picture(own), (std::vector<std::string>{"A:7", ""}));
        EXPECT_EQ(dropParent->childCount(), 0);
        // The journal is not cleared between cases because no case may write to it.
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        // Puts back everything a case can change, whichever one it was, so that the next case
        // starts from a drop that would work.
        slot.HideItem = false;
        slot.Item = own.Items[0];
        own.DropItemSpawnPoint = spawn;
        Storage::DroppedItemTemplate = original;
    }
}

}  // namespace
}  // namespace storage_testing
