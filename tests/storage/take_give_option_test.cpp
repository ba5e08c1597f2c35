/*
 * Checks how a request's item list is built and what makes a request free. References, one per
 * unit, are folded into collections of an item and a count, either by GroupItems alone or by
 * SetItems into the request's own list. The last test shows which items an ItemType, as used in a
 * type filter, accepts.
 */
#include "storage/take_give_option.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fishing/fish_item.hpp"
#include "fishing/game_fish_item.hpp"
#include "storage/ox_item.hpp"
#include "storage_fixture.hpp"

namespace storage_testing {
namespace {

using Ondravex::Storage::ItemCollection;
using Ondravex::Storage::ItemRef;
using Ondravex::Storage::ItemType;
using Ondravex::Storage::TakeGiveOption;

std::vector<std::pair<std::string, int>> Listed(const std::vector<ItemCollection>& items) {
    std::vector<std::pair<std::string, int>> out;
    for (const ItemCollection& collection : items)
        out.emplace_back(collection.Item->Key, collection.Count);
    return out;
}

using TakeGiveOptionTest = StorageTest;

TEST_F(TakeGiveOptionTest, SetItemsCountsEachItemInOrderOfFirstOccurrenceAndAppends) {
    TakeGiveOption option;
    ASSERT_TRUE(option.Items.has_value());
    EXPECT_TRUE(option.Items->empty());
    option.Items->push_back({.Item = &ItemOf("C"), .Count = 4});
    const std::vector<ItemRef> items = {&ItemOf("A"), &ItemOf("B"), &ItemOf("A")};
    // C is already listed with 4 and stays first; the two As become one collection of 2, and B one
    // of 1, after it.
    option.SetItems(items);
    EXPECT_EQ(Listed(*option.Items),
              (std::vector<std::pair<std::string, int>>{{"C", 4}, {"A", 2}, {"B", 1}}));
    EXPECT_FALSE(option.IsFree());
}

TEST_F(TakeGiveOptionTest, GroupingAThreeTimesAndBOnceGivesTwoCollections) {
    // The As are not all adjacent and still merge into one collection of 3; the trailing null is
    // skipped.
    const std::vector<ItemRef> items = {&ItemOf("A"), &ItemOf("A"), &ItemOf("B"), &ItemOf("A"),
                                        nullptr};
    EXPECT_EQ(Listed(Ondravex::Storage::GroupItems(items)),
              (std::vector<std::pair<std::string, int>>{{"A", 3}, {"B", 1}}));
}

TEST_F(TakeGiveOptionTest, ATagOrTypeFilterMakesAFreeRequest) {
    // Items keeps its default in both requests, so the filter alone makes them free.
    TakeGiveOption byTag;
    byTag.ItemTags = std::vector<std::string>{"Junk"};
    TakeGiveOption byType;
    byType.ItemTypes = std::vector<ItemType>{ItemType::Of<GameFishItem>()};
    EXPECT_TRUE(byTag.IsFree());
    EXPECT_TRUE(byType.IsFree());
}

TEST_F(TakeGiveOptionTest, AnItemTypeMatchesItsOwnKindAndKindsDerivedFromIt) {
    auto& fish = Define<GameFishItem>("Sardine", 16);
    const ItemType fishType = ItemType::Of<Ondravex::Fishing::FishItem>();
    const ItemType gameFishType = ItemType::Of<GameFishItem>();
    EXPECT_TRUE(fishType.IsAssignableFrom(fish));
    EXPECT_TRUE(gameFishType.IsAssignableFrom(fish));
    EXPECT_FALSE(gameFishType.IsAssignableFrom(ItemOf("A")));
    // A parent kind is no match for a derived type: this FishItem fails the GameFishItem check
    // that the Sardine passed.
    Ondravex::Fishing::FishItem plainFish;
    EXPECT_TRUE(fishType.IsAssignableFrom(plainFish));
    EXPECT_FALSE(gameFishType.IsAssignableFrom(plainFish));
    EXPECT_EQ(gameFishType.Name(), "GameFishItem");
}

}  // namespace
}  // namespace storage_testing
