/*
 * Checks that fish described in content files become GameFishItem objects and not plain items.
 * Both tests load through ItemContent::Load, find the results among the assets by their base type
 * Item, and use dynamic_cast to learn which class was really built.
 */
#include "fishing/game_fish_item.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "storage/item_content.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Storage::Item;
using Ondravex::Storage::ItemContent;

class GameFishItemTest : public testing_support::EngineTest {};

TEST_F(GameFishItemTest, FishEntriesLoadAsTheGamesFishAndCopyAsIt) {
    engine::TempContentFolder content;
    engine::TempContentFolder::Write(content.Folder() / "items/fish.json", R"({"Items": [
        {"type": "GameFishItem", "Key": "Sardine", "Name": "Sardine", "Price": 7, "MaxStack": 16}
    ]})");
    EXPECT_EQ(ItemContent::Load(), 1);
    const Item* sardine = engine::Assets::Find<Item>("Sardine");
    ASSERT_NE(sardine, nullptr);
    EXPECT_NE(dynamic_cast<const GameFishItem*>(sardine), nullptr);
    EXPECT_EQ(sardine->Price, 7);
    // Called through the base type: a clone that copied only the Item part would make the cast
    // below give null.
    const std::shared_ptr<Item> copy = sardine->Clone();
    EXPECT_NE(dynamic_cast<const GameFishItem*>(copy.get()), nullptr);
}

TEST_F(GameFishItemTest, TheShippedFishArePricedFish) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    ItemContent::Load();
    // The folder is needed only while loading; the items remain among the assets.
    engine::SetContentFolder({});
    int fish = 0;
    for (const Item* item : engine::Assets::All<Item>()) {
        if (dynamic_cast<const GameFishItem*>(item) == nullptr) continue;
        SCOPED_TRACE(item->Key);
        ++fish;
        EXPECT_GT(item->Price, 0);
        EXPECT_TRUE(item->HasTag("Fish"));
    }
    // If no fish loaded, the loop would check nothing and still pass.
    EXPECT_GE(fish, 1);
}

}  // namespace
