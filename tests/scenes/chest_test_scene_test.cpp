// The fish chest's test scene opens cleanly with the shipped content, and its
// chest sells a catch the way the fish seller asks for one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/instance.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fishing/game_fish_item.hpp"
#include "storage/ox_take_price_counter.hpp"
#include "storage/ship_chest.hpp"
#include "storage/storage_slot.hpp"
#include "storage/take_give_ui.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Storage::ItemType;
using Ondravex::Storage::TakeGiveAction;

// Runs the scene against the shipped content folder rather than made-up items, so names, icons and
// prices in the checks come from that content.
class ChestTestSceneTest : public testing_support::EngineTest {
protected:
    // As the program starts: the string tables first.
    ChestTestSceneTest() {
        // The folder must be set first, because the string tables are loaded from it.
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        engine::Localization::Load();
    }
    // Both settings are global, so they are put back for the tests that run afterwards.
    ~ChestTestSceneTest() override {
        engine::Localization::Reset();
        engine::SetContentFolder({});
    }

    ShipChest& Load() {
        engine::Runtime::Boot();
        engine::SceneManager::LoadScene("ChestTest");
        // Gives the scene's objects a few frames to start before the chest is fetched and
        // dereferenced.
        RunFrames(3);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "ChestTest");
        return *Instance::Get<ShipChest>();
    }
};

TEST_F(ChestTestSceneTest, OpensWithAFishInTheChestAndNoComplaint) {
    ShipChest& chest = Load();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(chest.Items.size(), 24u);
    ASSERT_TRUE(chest.Items[0]->Item);
    EXPECT_EQ(chest.Items[0]->Key, "Sardine");
    EXPECT_FALSE(chest.gameObject().activeSelf());

    // A click on a fish shows its panel with its name from the fish table.
    ShipChest::Open();
    // One slot filled out of the 24 that the chest holds.
    EXPECT_EQ(chest.SlotCounterText->text.str(), "1/24");
    chest.slots[0]->OnClickEvent.Invoke();
    engine::GameObject& info = *chest.ClickItemMenu;
    EXPECT_TRUE(info.activeSelf());
    // The panel's parts are found by position, child 0 for the icon and child 2 for the name, so
    // reordering the panel's children breaks these checks.
    EXPECT_EQ(info.transform().GetChild(2).GetComponent<engine::Text>()->text.str(), "Sardine");
    EXPECT_EQ(info.transform().GetChild(0).GetComponent<engine::Image>()->sprite.Get(),
              chest.Items[0]->Item->Icon.Get());
}

TEST_F(ChestTestSceneTest, TheSellersRequestShowsPricesAndHandsTheFishOver) {
    ShipChest& chest = Load();
    // Adds two to the one fish already there, so the slot holds three, which is the count sold
    // below.
    chest.AddItem(chest.Items[0]->Item, 2);
    std::vector<std::string> heard;
    // The three callbacks stand for a completed sale, a cancel and a message. They all write to
    // one list, so a single comparison can show which of them ran and in what order.
    ShipChest::TakeItem(
        std::vector<ItemType>{ItemType::Of<GameFishItem>()}, TakeGiveAction::DragAndDrop, true,
        [&heard](const Ondravex::Storage::TakeGiveOption::ItemList& items) {
            heard.push_back(
                "sold " + std::to_string((*items)[0].Count) + " for " +
                std::to_string(Ondravex::Storage::OXTakePriceCounter::SalePrice(*items)));
        },
        [&heard] { heard.emplace_back("cancel"); },
        [&heard](const std::string& message) { heard.push_back(message); });
    Ondravex::Storage::TakeGiveUI& panel = *chest.TakeGiver;
    ASSERT_TRUE(panel.gameObject().activeSelf());
    chest.slots[0]->OnClickEvent.Invoke();
    const auto* counter = panel.GetComponent<Ondravex::Storage::OXTakePriceCounter>();
    EXPECT_EQ(counter->PriceText->text.str(), "Price : 32");
    panel.GiveButton->Press();
    // Exactly one entry means the sale went through once, with no cancel and no message beside it.
    // The price agrees with the 32 shown on the panel.
    EXPECT_EQ(heard, std::vector<std::string>{"sold 3 for 32"});
    EXPECT_TRUE(Ondravex::Storage::ItemInfoExtension::IsEmpty(chest.Items[0]));
    RunFor(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
