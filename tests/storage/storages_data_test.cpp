// The storages record: its text, the saved form of slots, and the keyed
// entries the fish chest and external storages keep their slots in.

#include "storage/storages_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "storage/item_content.hpp"
#include "storage/item_type.hpp"
#include "storage/ox_item.hpp"
#include "storage_fixture.hpp"

namespace {

using Ondravex::Storage::ItemContent;
using Ondravex::Storage::ItemData;
using Ondravex::Storage::ItemType;
using Ondravex::Storage::OXItem;
using Ondravex::Storage::StorageData;
using Ondravex::Storage::StoragesData;
using storage_testing::EngravedItem;
using storage_testing::StorageTest;

// Keeps the record's own order and any repeats, so one comparison of the result shows both where
// an entry stands and whether a key was added twice.
std::vector<std::string> Keys(const StoragesData& record) {
    std::vector<std::string> keys;
    for (const StorageData& entry : record.ExternalDatas) keys.push_back(entry.StorageKey);
    return keys;
}

TEST_F(StorageTest, CopyFromWritesEverySlotInOrderWithEmptySlotsAsEmptyEntries) {
    auto& storage = Make("Box", {"A:3", "", "Ring:1", "?Gone:4"});
    storage.Items[2]->Data = "To Sari";
    // A slot holding an item with a count of 0 is empty too.
    storage.Items[0]->Count = 0;

    StorageData saved;
    saved.StorageKey = "Kept";
    // The old list has one element, unlike any new entry, so an append would give five entries
    // instead of four. CopyFrom has to replace the list while leaving StorageKey alone.
    saved.Items = {{.Key = "Old", .Data = "x", .Count = 9}};
    saved.CopyFrom(storage.Items);

    EXPECT_EQ(saved.StorageKey, "Kept");
    ASSERT_EQ(saved.Items.size(), 4u);
    // Each row is key, data, count, with the count as text so that one table holds all three. Slot
    // 0 began as A:3, but its count was set to 0, so its key is dropped as well. Empty slots still
    // take a row, which keeps an entry's index equal to its slot's index.
    const std::vector<std::vector<std::string>> expected = {
        {"", "", "0"}, {"", "", "0"}, {"Ring", "To Sari", "1"}, {"Gone", "", "4"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(saved.Items[i].Key, expected[i][0]);
        EXPECT_EQ(saved.Items[i].Data, expected[i][1]);
        EXPECT_EQ(std::to_string(saved.Items[i].Count), expected[i][2]);
    }
}

TEST_F(StorageTest, KeyedEntriesAreAppendedOnceAndRewrittenInPlace) {
    StoragesData record;
    auto& chest = Make("Chest", {"A:5", ""});
    auto& shed = Make("Shed", {"B:1"});

    EXPECT_EQ(record.FindExternal("ShipChest"), nullptr);
    const StorageData none = record.LoadExternal("ShipChest");
    EXPECT_TRUE(none.Items.empty());
    EXPECT_TRUE(record.ExternalDatas.empty()) << "loading a missing key adds no entry";

    record.StoreExternal("ShipChest", chest.Items);
    record.StoreExternal("Shed", shed.Items);
    chest.Items[1]->TryInsert(&ItemOf("B"), 2);
    // Second store under a key already present, after slot 1 went from empty to B:2. An append
    // would list ShipChest, Shed, ShipChest, and erasing before appending would list Shed,
    // ShipChest; a rewrite in place gives the two keys in their first order.
    record.StoreExternal("ShipChest", chest.Items);

    EXPECT_EQ(Keys(record), (std::vector<std::string>{"ShipChest", "Shed"}));
    const StorageData loaded = record.LoadExternal("ShipChest");
    EXPECT_EQ(loaded.StorageKey, "ShipChest");
    ASSERT_EQ(loaded.Items.size(), 2u);
    EXPECT_EQ(loaded.Items[1].Key, "B");
    EXPECT_EQ(loaded.Items[1].Count, 2);
}

TEST_F(StorageTest, KeyedLoadUsesTheFirstEntryOfAKey) {
    StoragesData record;
    // Written by hand, since StoreExternal reuses an entry whose key exists. The two entries hold
    // different items, so the item that comes back tells which entry was read.
    record.ExternalDatas = {
        {.StorageKey = "Shed", .Items = {{.Key = "A", .Data = {}, .Count = 1}}},
        {.StorageKey = "Shed", .Items = {{.Key = "B", .Data = {}, .Count = 2}}}};
    EXPECT_EQ(record.LoadExternal("Shed").Items.at(0).Key, "A");
    auto& shed = Make("Shed", {"C:3"});
    // Storing picks the same entry as loading: index 0 goes from A to C and index 1 keeps B, so a
    // later load sees what was just stored.
    record.StoreExternal("Shed", shed.Items);
    EXPECT_EQ(record.ExternalDatas[0].Items.at(0).Key, "C");
    EXPECT_EQ(record.ExternalDatas[1].Items.at(0).Key, "B");
}

TEST_F(StorageTest, StoragesRecordReadsItsOwnTextBack) {
    StoragesData record;
    record.BackpackData.Items = {{.Key = "A", .Data = {}, .Count = 3}, {}};
    record.HoldableData.Items = {{}};
    record.ExternalDatas = {
        {.StorageKey = "ShipChest", .Items = {{.Key = "B", .Data = "d", .Count = 1}}}};
    record.HoldedItemIndex = 0;
    const std::string text = record.ToJson();
    // An exact match pins field order, spacing and the full writing of empty slots, so a change to
    // the saved format shows up here.
    EXPECT_EQ(text,
              R"({"BackpackData":{"StorageKey":"","Items":[{"Key":"A","Data":"","Count":3},)"
              R"({"Key":"","Data":"","Count":0}]},"HoldableData":{"StorageKey":"","Items":[)"
              R"({"Key":"","Data":"","Count":0}]},"ExternalDatas":[{"StorageKey":"ShipChest",)"
              R"("Items":[{"Key":"B","Data":"d","Count":1}]}],"HoldedItemIndex":0})");
    StoragesData again;
    const auto read = again.FromJson(text);
    ASSERT_TRUE(read.parsed);
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(again.ToJson(), text);
}

// --- item types --------------------------------------------------------------------

class BaitLike : public Ondravex::Storage::ItemClass<BaitLike> {};
// The second template argument makes BaitLike the parent, which is what lets a GoldenBait match
// the BaitLike type below.
class GoldenBait : public Ondravex::Storage::ItemClass<GoldenBait, BaitLike> {};

TEST(ItemTypeTest, AnItemMatchesItsOwnTypeAndTheTypesItDerivesFrom) {
    const BaitLike bait;
    const GoldenBait golden;
    const OXItem plain;
    const EngravedItem ring;
    struct Case {
        const char* name;
        ItemType type;
        bool bait, golden, plain, ring;
    };
    // The four flags are the expected answers for bait, golden, plain and ring. Matching runs one
    // way: BaitLike accepts golden, but GoldenBait refuses bait. A default ItemType accepts none
    // of them, while Item accepts all four.
    const std::vector<Case> cases = {
        {"Item", ItemType::Of<Ondravex::Storage::Item>(), true, true, true, true},
        {"BaitLike", ItemType::Of<BaitLike>(), true, true, false, false},
        {"GoldenBait", ItemType::Of<GoldenBait>(), false, true, false, false},
        {"ComplexItem", ItemType::Of<Ondravex::Storage::ComplexItem>(), false, false, false, true},
        {"none", ItemType(), false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type.IsAssignableFrom(bait), c.bait);
        EXPECT_EQ(c.type.IsAssignableFrom(golden), c.golden);
        EXPECT_EQ(c.type.IsAssignableFrom(plain), c.plain);
        EXPECT_EQ(c.type.IsAssignableFrom(ring), c.ring);
    }
    EXPECT_EQ(ItemType::Of<GoldenBait>().Name(), "GoldenBait");
    EXPECT_EQ(ItemType::Of<GoldenBait>(), ItemType::Of<GoldenBait>());
    EXPECT_FALSE(ItemType::Of<GoldenBait>() == ItemType::Of<BaitLike>());
}

TEST(ItemTypeTest, TheKindsTheItemsFilesUseAreListedByTag) {
    const ItemType found = ItemContent::FindType("OXItem");
    EXPECT_EQ(found, ItemType::Of<OXItem>());
    EXPECT_FALSE(ItemContent::FindType("NoSuchKind"));
    const std::vector<ItemType> types = ItemContent::Types();
    // Checks membership only, so more kinds, or another order, leave the test passing.
    EXPECT_NE(std::find(types.begin(), types.end(), ItemType::Of<OXItem>()), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), ItemType::Of<Ondravex::Storage::Item>()),
              types.end());
}

}  // namespace
