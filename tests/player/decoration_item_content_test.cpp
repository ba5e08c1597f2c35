/*
 * Tests how decoration items are loaded from JSON content, first from the game's own folder and
 * then from a temporary one with broken entries. Loaded items are looked up by key among the
 * assets, so an entry that was rejected shows up as a failed lookup plus an error in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "engine/object/prefabs.hpp"
#include "player/decoration/decoration_item.hpp"
#include "scenes/prefabs/decoration_prefabs.hpp"
#include "storage/item_content.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Decoration::DecorationItem;
using Ondravex::Decoration::SurfaceType;

// Gives null both when no item has the key and when the item found is not a decoration, so a null
// check covers both.
const DecorationItem* Decoration(const std::string& key) {
    return dynamic_cast<const DecorationItem*>(engine::Assets::Find<Ondravex::Storage::Item>(key));
}

class DecorationItemContentTest : public testing_support::EngineTest {};

TEST_F(DecorationItemContentTest, TheGamesDecorationsLoadWithTheirSurfacesAndObjects) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    Ondravex::Storage::ItemContent::Load();
    // The folder is a setting that outlasts the call, so it is put back before the first check. A
    // failed ASSERT leaves the test early and would otherwise skip the reset.
    engine::SetContentFolder({});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    struct Case {
        const char* key;
        SurfaceType surface;
        bool rotateable;
        std::string_view object;
    };
    for (const Case& c : {Case{"WoodenCrate", SurfaceType::Floors, true,
                               Gorlanveil::DecorationPrefabs::kWoodenCrate},
                          Case{"SeaPainting", SurfaceType::Walls, true,
                               Gorlanveil::DecorationPrefabs::kSeaPainting},
                          Case{"HangingLantern", SurfaceType::Ceilings, false,
                               Gorlanveil::DecorationPrefabs::kHangingLantern}}) {
        SCOPED_TRACE(c.key);
        const DecorationItem* item = Decoration(c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->TargetSurface, c.surface);
        EXPECT_EQ(item->Rotateable, c.rotateable);
        // Compares addresses: the item must refer to the registered prefab itself. Two nulls would
        // also compare equal, which is why the ASSERT for non-null follows.
        EXPECT_EQ(item->DecorationObject.Get(), engine::Prefabs::Find(c.object));
        // The placed object's root carries the collider and the tag.
        ASSERT_NE(item->DecorationObject.Get(), nullptr);
        EXPECT_EQ(item->DecorationObject->tag, "Decorations");
    }
    const DecorationItem* tool = Decoration("DecorationTool");
    ASSERT_NE(tool, nullptr);
    // The tool is a decoration item too, but has no object to place, so code using
    // DecorationObject must allow for an empty one.
    EXPECT_FALSE(tool->DecorationObject);
}

TEST_F(DecorationItemContentTest, BrokenDecorationEntriesAreLoggedAndLeftOut) {
    engine::TempContentFolder content;
    // Each of the last three entries has one defect: an unknown surface name, a prefab that does
    // not exist, and a string where a boolean belongs. The first entry names no DecorationObject
    // and still loads, so leaving it out is allowed while naming an unknown one is not.
    engine::TempContentFolder::Write(content.Folder() / "items/d.json", R"({"Items": [
        {"type": "OXDecorationItem", "Key": "Good", "TargetSurface": "Walls", "Rotateable": false},
        {"type": "OXDecorationItem", "Key": "Sideways", "TargetSurface": "Roofs"},
        {"type": "OXDecorationItem", "Key": "Hollow", "DecorationObject": "NoSuchPrefab"},
        {"type": "OXDecorationItem", "Key": "Limp", "Rotateable": "yes"}
    ]})");
    // The result counts the entries that loaded, here 1 of 4; a broken entry does not stop the
    // others.
    EXPECT_EQ(Ondravex::Storage::ItemContent::Load(), 1);
    const DecorationItem* good = Decoration("Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->TargetSurface, SurfaceType::Walls);
    EXPECT_FALSE(good->Rotateable);
    for (const char* key : {"Sideways", "Hollow", "Limp"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Decoration(key), nullptr);
    }
    // Every rejected entry must leave an error that names the field or the value at fault, so a
    // content author can find it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TargetSurface"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchPrefab"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rotateable"));
}

}  // namespace
