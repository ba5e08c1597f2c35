/*
 * Checks that a chest gets its slot count from the saved capacity level when its sync component
 * wakes. The fixture sets up local game data and a three-level table, a test changes the saved
 * level or the table, and MakeChest then wakes a new chest with the sync beside it. The level must
 * be saved before MakeChest is called, because the count is read right after the chest is
 * activated.
 */
#include "world/fish_chest_capacity_sync.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_data.hpp"
#include "core/local_data_provider.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "shell/ship_data.hpp"
#include "storage/storage.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Data::GameData;

class Chest : public Ondravex::Storage::Storage {};

class FishChestCapacitySyncTest : public testing_support::EngineTest {
protected:
    FishChestCapacitySyncTest() {
        GameData::DataProvider() = std::make_shared<Ondravex::Data::LocalDataProvider>();
        GameData::GetNewInstance(true);
        auto table = std::make_unique<ShipUpgradeSettings>("Ship Upgrades");
        table->CapacityLevels = {
            {.TotalCapacity = 24}, {.TotalCapacity = 32}, {.TotalCapacity = 48}};
        settings = engine::Assets::Add(std::move(table));
    }

    Chest& MakeChest() {
        // Authored inactive, as a scene builder does, so the sync wakes with its settings set.
        engine::GameObject& object = engine::GameObject::Create("Ship Chest");
        object.SetActive(false);
        auto& chest = object.AddComponent<Chest>();
        object.AddComponent<FishChestCapacitySync>().Settings = settings;
        object.SetActive(true);
        return chest;
    }

    // Points at the table that was moved into Assets, so a test can edit the same table the sync
    // component is given.
    ShipUpgradeSettings* settings = nullptr;
};

struct LevelCase {
    int level;
    int slots;
    int warnings;
};

// A level outside 1 to 3 goes to the nearest end and logs one warning: 0 and -5 give the 24 slots
// of level 1, and 9 gives the 48 of level 3.
TEST_F(FishChestCapacitySyncTest, TheChestTakesTheSlotCountOfTheSavedLevelClampedToTheTable) {
    const std::vector<LevelCase> cases = {{1, 24, 0}, {2, 32, 0},  {3, 48, 0},
                                          {0, 24, 1}, {-5, 24, 1}, {9, 48, 1}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The cases share one log, so without this a warning from level 0 would still be counted
        // for level -5.
        log.Clear();
        GameData::Get<ShipData>().CapacityLevel = c.level;
        EXPECT_EQ(MakeChest().SlotCount, c.slots);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(FishChestCapacitySyncTest, AnEmptyTableLeavesTheChestAsAuthoredWithAnError) {
    settings->CapacityLevels.clear();
    // With the table cleared, this 24 cannot come from its first level; it is the count the chest
    // has by itself.
    EXPECT_EQ(MakeChest().SlotCount, 24);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
