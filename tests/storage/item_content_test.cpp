#include "storage/item_content.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "engine/ui/sprite.hpp"
#include "storage/ox_item.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Storage::Item;
using Ondravex::Storage::ItemContent;
using Ondravex::Storage::OXItem;

std::vector<std::string> LoadedKeys() {
    std::vector<std::string> keys;
    for (const Item* item : engine::Assets::All<Item>()) keys.push_back(item->Key);
    return keys;
}

class ItemContentTest : public testing_support::EngineTest {};

TEST_F(ItemContentTest, TheGamesItemsLoadCleanly) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    const int added = ItemContent::Load();
    engine::SetContentFolder({});

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    const std::vector<std::string> keys = LoadedKeys();
    EXPECT_EQ(added, static_cast<int>(keys.size()));
    EXPECT_GE(added, 1);
    for (const Item* item : engine::Assets::All<Item>()) {
        SCOPED_TRACE(item->Key);
        EXPECT_EQ(item->name, item->Key);
        EXPECT_FALSE(item->Name.empty());
        EXPECT_GE(item->MaxStack, 1);
        ASSERT_TRUE(item->Icon);
        EXPECT_EQ(engine::Assets::Find<engine::Sprite>(item->Icon->name), item->Icon.Get());
    }
    const auto* rope = dynamic_cast<const OXItem*>(engine::Assets::Find<Item>("Rope"));
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->Name, "Rope");
    EXPECT_EQ(rope->Price, 4);
    EXPECT_EQ(rope->MaxStack, 32);
    EXPECT_EQ(rope->Tag, "Material");
    EXPECT_TRUE(rope->Throwable);
    EXPECT_EQ(rope->Icon->name, "Icon_Rope");
}

TEST_F(ItemContentTest, BrokenEntriesAreReportedByFileAndMemberAndTheRestLoad) {
    engine::TempContentFolder content;
    engine::TempContentFolder::Write(content.Folder() / "items/a.json", R"({"Items": [
        {"type": "OXItem", "Key": "Rope", "Price": 4, "Icon": "Icon_Rope"},
        {"type": "Gadget", "Key": "Widget"},
        {"type": "Item", "Key": "Cork", "Price": "cheap"},
        {"type": "Item", "Name": "Nameless"},
        {"type": "Item", "Key": "Sand", "MaxStack": 0},
        {"type": "Item", "Key": "Shell"}
    ]})");
    engine::TempContentFolder::Write(content.Folder() / "items/b.json",
                                     R"({"Items": [{"type": "OXItem", "Key": "Rope"},
                                                   {"type": "Item", "Key": "Net"}]})");
    engine::TempContentFolder::Write(content.Folder() / "items/c.json", "{\"Items\": [");
    engine::TempContentFolder::Write(content.Folder() / "items/notes.txt", "not content");

    EXPECT_EQ(ItemContent::Load(), 3);

    EXPECT_EQ(LoadedKeys(), (std::vector<std::string>{"Rope", "Shell", "Net"}));
    EXPECT_NE(dynamic_cast<const OXItem*>(engine::Assets::Find<Item>("Rope")), nullptr);
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.begin() + 5),
              (std::vector<std::string>{
                  "items/a.json: /Items/1/type: unknown item type \"Gadget\"",
                  "items/a.json: /Items/2/Price: expected an integer, found a string",
                  "items/a.json: /Items/3/Key: missing required member",
                  "items/a.json: /Items/4/MaxStack: must be at least 1, found 0",
                  "items/b.json: /Items/0/Key: the key \"Rope\" is already used in items/a.json",
              }));
    EXPECT_EQ(errors[5].rfind("items/c.json: ", 0), 0u) << errors[5];
}

TEST_F(ItemContentTest, AMissingItemsFolderIsReported) {
    engine::TempContentFolder content;
    EXPECT_EQ(ItemContent::Load(), 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"items: no such folder in the content folder"}));
}

TEST(ItemTypes, KindsRegisterTheirTagsFromOutsideTheLoader) {
    EXPECT_TRUE(ItemContent::HasType("Item"));
    EXPECT_TRUE(ItemContent::HasType("OXItem"));
    EXPECT_FALSE(ItemContent::HasType("Gadget"));
}

}  // namespace
