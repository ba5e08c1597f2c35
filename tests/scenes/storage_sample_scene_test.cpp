// The storage samples' scene opens cleanly with the game's content, and its
// buttons reach the chest beside the inventory, the crafting table and the
// sample gift.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/player_rig.hpp"
#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/find.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "storage/backpack.hpp"
#include "storage/external_storage_ui.hpp"
#include "storage/item_content.hpp"
#include "storage/sample/chest.hpp"
#include "storage/sample/crafting_table.hpp"
#include "storage/take_give_ui.hpp"

namespace {

class StorageSampleSceneTest : public player_testing::PlayerRigTest {
protected:
    // Finds a button by its object's name and clicks the middle of its rectangle through the event
    // system, so the press travels by screen position instead of calling a handler. Corners 0 and
    // 2 are diagonal opposites: (10, 20) and (110, 60) give (60, 40). If several buttons share the
    // name, the last one found is clicked. A failed assertion here leaves only this helper, and
    // the calling test runs on.
    static void Press(const std::string& name) {
        engine::GameObject* object = nullptr;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == name) object = &button->gameObject();
        ASSERT_NE(object, nullptr) << name;
        const auto& rect = static_cast<const engine::RectTransform&>(object->transform());
        const auto corners = rect.GetWorldCorners();
        engine::EventSystem::Click(
            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
};

TEST_F(StorageSampleSceneTest, OpensCleanlyAndItsButtonsReachEverySample) {
    // The item content goes in before the scene that works with those items is opened.
    Ondravex::Storage::ItemContent::Load();
    ASSERT_TRUE(engine::SceneManager::LoadScene("StorageSample"));
    RunFor(0.5f);
    // The chest's first run, and nothing else.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"No data found for external storage : ExternalStorage1"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});

    auto* panel = Instance::Get<Ondravex::Storage::ExternalStorageUI>();
    auto* backpack = Instance::Get<Ondravex::Storage::Backpack>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(backpack, nullptr);
    Press("ChestButton");
    RunFor(0.5f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->slots.size(), 12u);
    EXPECT_TRUE(backpack->IsActive());
    // Presses go by position on the screen, so the panel is closed and given half a second before
    // the next button is clicked.
    panel->Close();
    RunFor(0.5f);

    // The gift through the request panel: everything taken, then the panel closed.
    Press("GiftButton");
    RunFor(0.5f);
    auto* requests = Instance::Get<Ondravex::Storage::TakeGiveUI>();
    ASSERT_NE(requests, nullptr);
    EXPECT_TRUE(requests->gameObject().activeSelf());
    Press("TakeAllButton");
    RunFrames(1);
    // Checked before the close button is pressed, which shows that taking moves the items and
    // closing is not needed for it.
    EXPECT_TRUE(backpack->Contains("Wood", 5));
    EXPECT_TRUE(backpack->Contains("Stone", 2));
    Press("CloseButton");
    RunFor(0.5f);
    EXPECT_FALSE(requests->gameObject().activeSelf());
    // Read after closing: with nothing left behind, the log holds the success line and not the
    // declining one.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Gift Success"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Declining Some/All Gift"));

    // The inventory holds no rope: the sample request is refused.
    Press("RequestButton");
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Backpack Does Not Have All Of The Items"));
    // The panel was closed after the gift, so finding it inactive shows that the refused request
    // did not open it again.
    EXPECT_FALSE(requests->gameObject().activeSelf());

    Press("CraftingButton");
    RunFor(0.5f);
    auto* table = engine::FindObjectOfType<Ondravex::Storage::Sample::CraftingTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsActive());
    EXPECT_FALSE(table->Receipts.empty());
    // Still the single chest message from the opening: no press since then has added an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
