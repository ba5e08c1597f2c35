/*
 * Covers an item's tags, moving items in and out of slots, turning slots into saved ItemData and
 * back, and the registry that maps keys to items. Most tests build a storage with the fixture's
 * Make from short texts, "A:5" for five of A and "" for an empty slot, act on its slots, and
 * compare Picture(storage) in the same notation. Saved slots find their item through the lists of
 * the live storages, so a storage must exist before FromItemData is called, even one that is not
 * used again.
 */
#include "storage/item.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "storage/item_info.hpp"
#include "storage/storage_data.hpp"
#include "storage_fixture.hpp"

namespace storage_testing {
namespace {

using Ondravex::Storage::Item;
using Ondravex::Storage::ItemData;
using Ondravex::Storage::ItemInfoExtension;

TEST(ItemTags, AreTheCommaSeparatedPiecesUntrimmed) {
    struct Case {
        std::string tag;
        std::vector<std::string> tags;
        std::string asked;
        bool has;
    };
    // The text is cut at commas and nothing else is changed, so "Junk, Shiny" holds " Shiny" with
    // its space and not "Shiny". An empty text gives one empty piece instead of none, and a
    // trailing comma adds an empty piece, so asking for "" succeeds in both cases. Pieces are
    // compared whole and by case.
    const std::vector<Case> cases = {
        {"Junk,Shiny", {"Junk", "Shiny"}, "Shiny", true},
        {"Junk,Shiny", {"Junk", "Shiny"}, "Shin", false},
        {"Junk, Shiny", {"Junk", " Shiny"}, "Shiny", false},
        {"Junk, Shiny", {"Junk", " Shiny"}, " Shiny", true},
        {"", {""}, "", true},
        {"Junk,", {"Junk", ""}, "", true},
        {"Junk", {"Junk"}, "junk", false},
    };
    for (const Case& c : cases) {
        Item item;
        item.Tag = c.tag;
        EXPECT_EQ(item.GetTags(), c.tags) << c.tag;
        EXPECT_EQ(item.HasTag(c.asked), c.has) << c.tag << " / " << c.asked;
    }
}

TEST_F(StorageTest, TryInsertAddsOnlyWhatTheSlotCanHoldWhole) {
    struct Case {
        std::string name;
        std::vector<std::string> slot;
        std::string key;
        int count;
        bool done;
        std::vector<std::string> after;
    };
    // 60 + 4 reaches the limit of 64 exactly and is taken; 60 + 5 would be 65 and is refused
    // whole, with no partial fill. The limit is not applied to an empty slot. A slot that keeps an
    // unknown saved item ("?Gone:2") counts as occupied, or inserting would wipe what was saved.
    const std::vector<Case> cases = {
        {"same key within MaxStack", {"A:60"}, "A", 4, true, {"A:64"}},
        {"same key above MaxStack", {"A:60"}, "A", 5, false, {"A:60"}},
        {"another key", {"B:1"}, "A", 1, false, {"B:1"}},
        {"an empty slot takes more than MaxStack", {""}, "C", 25, true, {"C:25"}},
        {"a slot kept for an unknown item", {"?Gone:2"}, "A", 1, false, {"?Gone:2"}},
        {"a negative count", {"A:1"}, "A", -1, false, {"A:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& storage = Make("slot", c.slot);
        EXPECT_EQ(storage.Items[0]->TryInsert(&ItemOf(c.key), c.count), c.done);
        EXPECT_EQ(Picture(storage), c.after);
    }
}

TEST_F(StorageTest, TryTakeRemovesOnlyWhatTheSlotHolds) {
    // Two equal stacks, so that asking the first for 6 shows it does not borrow from its
    // neighbour, though together they hold 10.
    TestStorage& storage = Make("slot", {"A:5", "A:5"});
    ItemInfo& slot = *storage.Items[0];
    EXPECT_FALSE(slot.TryTake(ItemOf("B"), 1));
    EXPECT_FALSE(slot.TryTake(ItemOf("A"), 6));
    // Taking -1 would otherwise add an item.
    EXPECT_FALSE(slot.TryTake(ItemOf("A"), -1));
    EXPECT_TRUE(slot.TryTake(ItemOf("A"), 5));
    EXPECT_EQ(Picture(storage), (std::vector<std::string>{"", "A:5"}));
    // Taking the last item resets item and key too, not just the count.
    EXPECT_FALSE(slot.Item);
    EXPECT_EQ(slot.Key, "");
}

TEST_F(StorageTest, InsertingAComplexItemBringsItsData) {
    // The cast relies on the fixture's Ring being an EngravedItem. The text is set on the item
    // itself, and TryInsert has to ask the item for it, since no data is passed in.
    auto& ring = static_cast<EngravedItem&>(ItemOf("Ring"));
    ring.engraving = "For Mira";
    TestStorage& storage = Make("slot", {""});
    ASSERT_TRUE(storage.Items[0]->TryInsert(&ring, 1));
    EXPECT_EQ(storage.Items[0]->Data, "For Mira");
}

TEST_F(StorageTest, InsertingIntoAnEmptySlotReplacesTheDataLeftThere) {
    struct Case {
        std::string name;
        std::string inserted;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"a plain item clears it", "A", ""},
        {"a complex item brings its own", "Ring", "For Mira"},
    };
    auto& ring = static_cast<EngravedItem&>(ItemOf("Ring"));
    ring.engraving = "For Mira";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStorage& storage = Make("slot", {""});
        // An engraved ring whose count was set to 0 leaves its engraving behind.
        ItemInfo& slot = *storage.Items[0];
        slot.Item = &ring;
        slot.Key = "Ring";
        slot.Data = "For Aled";
        // A count of 0 alone makes the slot empty for TryInsert, although item, key and data are
        // still set.
        slot.Count = 0;

        ASSERT_TRUE(slot.TryInsert(&ItemOf(c.inserted), 1));

        EXPECT_EQ(slot.Data, c.data);
        // The saved form is checked as well: a leftover text on a plain item would be written out
        // and cause a warning at the next load.
        EXPECT_EQ(slot.ToItemData().Data, c.data);
    }
}

TEST_F(StorageTest, ClearEmptiesEveryField) {
    TestStorage& storage = Make("slot", {"A:5"});
    ItemInfo& slot = *storage.Items[0];
    slot.Data = "x";
    slot.Clear();
    EXPECT_FALSE(slot.Item);
    EXPECT_EQ(slot.Key, "");
    EXPECT_EQ(slot.Data, "");
    EXPECT_EQ(slot.Count, 0);
    // Clear drops the contents only; the slot still belongs to its storage.
    EXPECT_EQ(slot.storage.Get(), &storage);
}

TEST_F(StorageTest, SwitchExchangesContentsAndSavesEachStorageOnce) {
    TestStorage& left = Make("left", {"A:5", "B:2"});
    TestStorage& right = Make("right", {"C:1"});
    // Drops what was recorded while the storages were built, so that only saves made by Switch
    // remain.
    journal.clear();
    left.Items[0]->Switch(*left.Items[1]);
    EXPECT_EQ(Picture(left), (std::vector<std::string>{"B:2", "A:5"}));
    // Both slots lie in one storage, so it is saved once and not once per slot.
    EXPECT_EQ(journal, (Journal{"left saved"}));

    journal.clear();
    left.Items[0]->Switch(*right.Items[0]);
    EXPECT_EQ(Picture(left), (std::vector<std::string>{"C:1", "A:5"}));
    EXPECT_EQ(Picture(right), (std::vector<std::string>{"B:2"}));
    // Contents change places but the slots do not: each keeps its own storage.
    EXPECT_EQ(left.Items[0]->storage.Get(), &left);
    EXPECT_EQ(journal, (Journal{"left saved", "right saved"}));
}

TEST_F(StorageTest, SavedSlotsLoadThroughTheRegistry) {
    struct Case {
        std::string name;
        ItemData saved;
        // Null for an empty slot.
        const Item* item;
        // When true, item is not compared, because the copy's address cannot be known beforehand.
        bool privateCopy;
        ItemData savedAgain;
        std::string warning;
    };
    const Item* a = &ItemOf("A");
    // Each row goes through a full load and save. Only an unknown key is written back with its
    // data, so an item that is not defined at present is not lost from the save. Other odd input
    // is normalised: the text on plain A is dropped, -4 becomes an empty slot, and 640000 is cut
    // to kMostSavedCount. A count of 70 stays, although A stacks to 64, since MaxStack does not
    // limit loading.
    const std::vector<Case> cases = {
        {"a plain slot shares the definition", {"A", "", 5}, a, false, {"A", "", 5}, ""},
        {"an empty key is empty whatever else it carries", {"", "x", 3}, nullptr, false, {}, ""},
        {"an unknown key shows empty and is saved again as it was",
         {"Gone", "x", 3},
         nullptr,
         false,
         {"Gone", "x", 3},
         "Saved slot of \"Gone\" names no known item; it shows empty and keeps what was saved"},
        {"data on a plain item loads the plain item",
         {"A", "x", 2},
         a,
         false,
         {"A", "", 2},
         "Saved slot of \"A\" carries a data text, but that item takes none; it loads as the "
         "plain item"},
        {"a negative count is empty",
         {"A", "", -4},
         nullptr,
         false,
         {},
         "Saved slot of \"A\" has a negative count (-4); it loads empty"},
        {"a count above MaxStack is kept", {"A", "", 70}, a, false, {"A", "", 70}, ""},
        {"a count above the most a slot keeps is brought down to it",
         {"A", "", 640000},
         a,
         false,
         {"A", "", ItemInfo::kMostSavedCount},
         "Saved slot of \"A\" has a count of 640000, more than a slot keeps; it loads " +
             std::to_string(ItemInfo::kMostSavedCount)},
        {"the most a slot keeps is kept",
         {"A", "", ItemInfo::kMostSavedCount},
         a,
         false,
         {"A", "", ItemInfo::kMostSavedCount},
         ""},
        {"data on a complex item makes a private copy",
         {"Ring", "For Mira", 1},
         nullptr,
         true,
         {"Ring", "For Mira", 1},
         ""},
    };
    // Has no slots and is not used again. It is the live storage through whose item list the keys
    // are resolved.
    Make("registry", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const ItemInfo info = ItemInfo::FromItemData(c.saved);
        if (c.privateCopy) {
            const auto* copy = dynamic_cast<const EngravedItem*>(info.Item.Get());
            ASSERT_NE(copy, nullptr);
            // The copy must not be the shared definition, or loading one engraving would change
            // every ring.
            EXPECT_NE(copy, &ItemOf("Ring"));
            EXPECT_EQ(copy->engraving, c.saved.Data);
            EXPECT_EQ(copy->Key, "Ring");
        } else {
            EXPECT_EQ(ItemInfo::ToItem(&info), c.item);
        }
        const ItemData again = info.ToItemData();
        EXPECT_EQ(again.Key, c.savedAgain.Key);
        EXPECT_EQ(again.Data, c.savedAgain.Data);
        EXPECT_EQ(again.Count, c.savedAgain.Count);
        // An empty warning text means that no warning at all may be logged.
        EXPECT_EQ(
            log.Messages(engine::LogLevel::Warning),
            c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

TEST_F(StorageTest, TwoSavedComplexSlotsOfOneKeyHoldTwoCopiesThatOutliveTheirSlot) {
    Make("registry", {});
    ItemInfo first = ItemInfo::FromItemData({.Key = "Ring", .Data = "One", .Count = 1});
    ItemInfo second = ItemInfo::FromItemData({.Key = "Ring", .Data = "Two", .Count = 1});
    ASSERT_TRUE(first.Item && second.Item);
    EXPECT_NE(first.Item.Get(), second.Item.Get());

    // A copy handed to another slot stays alive when its first slot lets go of it.
    TestStorage& storage = Make("other", {""});
    ASSERT_TRUE(storage.Items[0]->TryInsert(first.Item.Get(), 1));
    // From here the slot in storage must keep the copy alive by itself, because first no longer
    // refers to it.
    first.Clear();
    const auto* kept = dynamic_cast<const EngravedItem*>(storage.Items[0]->Item.Get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->engraving, "One");
}

TEST_F(StorageTest, InitMakesAtLeastSlotCountSlotsOwnedByTheStorage) {
    auto& storage = engine::GameObject::Create("s").AddComponent<TestStorage>();
    // The item list must be filled before Init, which resolves the saved keys through it.
    Storage::FillReferences(storage, references);
    storage.SlotCount = 3;
    storage.Init(Saved({"A:1"}));
    EXPECT_EQ(Picture(storage), (std::vector<std::string>{"A:1", "", ""}));
    // The second Init replaces the first contents, so A:1 is gone. Four saved slots exceed the
    // SlotCount of 3, so the count rises to 4 instead of the last slot being cut off.
    storage.Init(Saved({"", "", "", "B:2"}));
    EXPECT_EQ(Picture(storage), (std::vector<std::string>{"", "", "", "B:2"}));
    EXPECT_EQ(storage.SlotCount, 4);
    for (const auto& slot : storage.Items) EXPECT_EQ(slot->storage.Get(), &storage);
}

TEST_F(StorageTest, RegistryIsTheUnionOfTheLiveStoragesLists) {
    auto& backpack = engine::GameObject::Create("Backpack").AddComponent<TestStorage>();
    auto& chest = engine::GameObject::Create("Chest").AddComponent<TestStorage>();
    // The null entry is skipped and reported once, with the object's name as context.
    Storage::FillReferences(backpack, std::vector<engine::Ref<Item>>{&ItemOf("A"), nullptr});
    Storage::FillReferences(chest, std::vector<engine::Ref<Item>>{&ItemOf("B"), &ItemOf("A")});
    const auto keys = [] {
        std::vector<std::string> out;
        for (const auto& [key, item] : Storage::References()) out.push_back(key);
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Found Missing Item Reference!"}));
    EXPECT_EQ(log.Entries().front().context, "Backpack");

    // Destroyed at once and not at the end of a frame, so the next call already sees the shorter
    // list. B was listed by the chest alone and goes; A stays because the backpack lists it too.
    engine::DestroyImmediate(&chest.gameObject());
    EXPECT_EQ(keys(), (std::vector<std::string>{"A"}));
}

TEST_F(StorageTest, RegistryKeepsTheFirstOfTwoItemsUnderOneKey) {
    // Same Key but a different name and object. The registry goes by Key, so the two collide.
    auto& other = *engine::Assets::Add([] {
        auto item = std::make_unique<Ondravex::Storage::OXItem>();
        item->name = "A (copy)";
        item->Key = "A";
        return item;
    }());
    auto& storage = engine::GameObject::Create("Backpack").AddComponent<TestStorage>();
    Storage::FillReferences(storage, std::vector<engine::Ref<Item>>{&ItemOf("A"), &other});
    EXPECT_EQ(Storage::References().at("A").Get(), &ItemOf("A"));
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"Item key \"A\" is listed for two different items; the "
                                        "registry keeps the one listed first"}));
}

}  // namespace
}  // namespace storage_testing
