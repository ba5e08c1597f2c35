/*
 * Checks that holdable items and the hand grip templates they name load from content files. One
 * test reads the project's own content, the other a temporary folder with deliberately broken
 * entries. Items end up in the shared asset lookup, while templates come back as a list, and the
 * two are linked only by the text of IK_ID.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/temp_content_folder.hpp"
#include "engine/object/prefabs.hpp"
#include "player/holdable/holdable_ik_templates.hpp"
#include "player/holdable/holdable_item.hpp"
#include "storage/item_content.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Holdable::HoldableHandUse;
using Ondravex::Holdable::HoldableIKTemplate;
using Ondravex::Holdable::LoadIKTemplates;
using Ondravex::Holdable::OXHoldableItem;

class HoldableContentTest : public testing_support::EngineTest {};

TEST_F(HoldableContentTest, TheTestHoldableItemLoadsWithItsHoldInfo) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    Ondravex::Storage::ItemContent::Load();
    // Both loads must run before the content folder is reset on the next line. The reset in turn
    // comes before the first ASSERT, which could leave the test early with the folder still set.
    const std::vector<HoldableIKTemplate> templates = LoadIKTemplates();
    engine::SetContentFolder({});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The cast gives null both for a missing item and for one of another type, so the one ASSERT
    // below covers both.
    const auto* lantern = dynamic_cast<const OXHoldableItem*>(
        engine::Assets::Find<Ondravex::Storage::Item>("TestLantern"));
    ASSERT_NE(lantern, nullptr);
    const Ondravex::Holdable::Holdable& info = *lantern->HoldableInfo;
    EXPECT_EQ(info.HandUse, HoldableHandUse::Both);
    EXPECT_EQ(info.HandAnimName, "HoldMedium");
    EXPECT_EQ(info.IK_ID, "TwoHandGrip");
    EXPECT_EQ(info.Item.Get(), engine::Prefabs::Find("HoldableTestLantern"));
    // Nothing but matching text ties an item to its grip, so this finds a misspelt ID in the
    // content.
    const auto grip = std::find_if(templates.begin(), templates.end(),
                                   [&](const HoldableIKTemplate& t) { return t.ID == info.IK_ID; });
    ASSERT_NE(grip, templates.end());
    EXPECT_TRUE(grip->FirstPerson.LeftHand.Active);
    EXPECT_TRUE(grip->ThirdPerson.RightHand.Active);

    // A copy holds a holdable of its own: holdables are told apart by identity.
    const auto copy = lantern->Clone();
    const auto* copied = dynamic_cast<const OXHoldableItem*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // Compares the pointers and not the contents: the copy must have equal values in a separate
    // holdable.
    EXPECT_NE(copied->HoldableInfo, lantern->HoldableInfo);
    EXPECT_EQ(copied->HoldableInfo->IK_ID, "TwoHandGrip");
}

TEST_F(HoldableContentTest, BrokenHoldEntriesAreLoggedAndLeftOut) {
    engine::TempContentFolder content;
    // "Odd" names an unknown hand and is dropped. "Blind" names a missing prefab and is kept
    // without a visual.
    engine::TempContentFolder::Write(content.Folder() / "items/h.json", R"({"Items": [
        {"type": "OXHoldableItem", "Key": "Good", "HandUse": "Left", "IK_ID": "Grip"},
        {"type": "OXHoldableItem", "Key": "Odd", "HandUse": "Tail"},
        {"type": "OXHoldableItem", "Key": "Blind", "Visual": "NoSuchPrefab"}
    ]})");
    // Only the first template is usable: the second repeats its ID, the third gives two numbers
    // for a point, and the last has no ID.
    engine::TempContentFolder::Write(content.Folder() / "player/ik_templates.json",
                                     R"({"Templates": [
        {"ID": "Grip", "FirstPerson": {"LeftHand": {"Active": true, "Position": [1, 2, 3]}}},
        {"ID": "Grip"},
        {"ID": "Short", "ThirdPerson": {"RightHand": {"Pole": [1, 2]}}},
        {"FirstPerson": {}}
    ]})");
    // The count covers the items that were kept, here "Good" and "Blind".
    EXPECT_EQ(Ondravex::Storage::ItemContent::Load(), 2);
    const std::vector<HoldableIKTemplate> templates = LoadIKTemplates();

    const auto* good =
        dynamic_cast<const OXHoldableItem*>(engine::Assets::Find<Ondravex::Storage::Item>("Good"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->HoldableInfo->HandUse, HoldableHandUse::Left);
    EXPECT_EQ(engine::Assets::Find<Ondravex::Storage::Item>("Odd"), nullptr);
    const auto* blind =
        dynamic_cast<const OXHoldableItem*>(engine::Assets::Find<Ondravex::Storage::Item>("Blind"));
    ASSERT_NE(blind, nullptr);
    EXPECT_FALSE(blind->HoldableInfo->Item);

    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].ID, "Grip");
    // A z of 3 shows that the first "Grip" was kept, since the repeated one gives no position.
    EXPECT_FLOAT_EQ(templates[0].FirstPerson.LeftHand.Position.z, 3);
    EXPECT_FALSE(templates[0].FirstPerson.RightHand.Active);
    // Five entries are at fault and five errors are logged: two items and three templates.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

}  // namespace
