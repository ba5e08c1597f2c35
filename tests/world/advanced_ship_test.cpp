/*
 * Checks what a ship's capacity level does to its visuals and to the loaded ship chest. MakeShip
 * joins the fixture's chest to a ship that has the shipped upgrade settings, and SetCapacity is
 * the single call that drives both. Raising the level shows that level's visual and grows the
 * chest at once; lowering it reduces the slot count but keeps the item list at its larger size.
 * Build has to run before MakeShip, which hands the fixture's chest to the ship.
 */
#include "world/advanced_ship.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../storage/ship_chest_fixture.hpp"
#include "engine/assets/assets.hpp"
#include "scenes/prefabs/ship_chest_prefabs.hpp"

namespace chest_testing {
namespace {

class AdvancedShipTest : public ChestTest {
protected:
    AdvancedShip& MakeShip() {
        engine::GameObject& object = engine::GameObject::Create("Ship");
        auto& ship = object.AddComponent<AdvancedShip>();
        ship.UpgradeSettings =
            engine::Assets::Find<ShipUpgradeSettings>(Gorlanveil::ChestPrefabs::kShipUpgrades);
        // Levels count from 1 while the list counts from 0, so level 3 is the visual at index 2.
        // Shown reports in that same order.
        for (int level = 1; level <= 4; ++level) {
            engine::GameObject& visual =
                engine::GameObject::Create("Capacity " + std::to_string(level), &object);
            ship.CapacityLevelVisuals.emplace_back(&visual);
        }
        ship.shipChest = chest;
        return ship;
    }
    static std::vector<bool> Shown(const AdvancedShip& ship) {
        std::vector<bool> shown;
        for (const auto& visual : ship.CapacityLevelVisuals) shown.push_back(visual->activeSelf());
        return shown;
    }
};

TEST_F(AdvancedShipTest, AnUpgradeGivesTheLoadedChestItsNewSlotsAtOnce) {
    Saved({"Sardine:3"});
    Build();
    AdvancedShip& ship = MakeShip();
    ship.SetCapacity(3);
    EXPECT_EQ(Shown(ship), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(chest->SlotCount, 36);
    EXPECT_EQ(chest->Items.size(), 36u);
    ASSERT_EQ(chest->slots.size(), 36u);
    EXPECT_EQ(Picture(chest->Items)[0], "Sardine:3");
    // The new slots take fish at once.
    ShipChest::AddItem(&ItemOf("Sardine"), 13 + 16 * 35,
                       Ondravex::Storage::TakeGiveAction::Immediate, true);
    // The amount fills the chest exactly: 13 tops the saved 3 up to a stack of 16, and 16 * 35 =
    // 560 fills the other 35 slots. A full stack at index 35 shows that the last new slot took its
    // share.
    EXPECT_EQ(Picture(chest->Items)[35], "Sardine:16");
    chest->slots[35]->UpdateVisual();
    EXPECT_EQ(Label(*chest->slots[35]), "16");
    ShipChest::Open();
    EXPECT_EQ(chest->SlotCounterText->text.str(), "36/36");
}

TEST_F(AdvancedShipTest, ALevelOutsideTheTableIsClampedAndSlotsAreNeverTakenAway) {
    Build();
    AdvancedShip& ship = MakeShip();
    ship.SetCapacity(9);
    EXPECT_EQ(chest->Items.size(), 48u);
    const std::vector<std::string> warnings = log.Messages(engine::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "Capacity level 9 is outside the 4 levels of \"Ship Upgrade Settings\"; "
                        "level 4 is used"),
              warnings.end());
    // Going from level 4 down to 1 sets SlotCount from the table again, yet the 48 item entries
    // stay, so fish stored in the higher slots are not dropped.
    ship.SetCapacity(1);
    EXPECT_EQ(Shown(ship), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(chest->SlotCount, 24);
    EXPECT_EQ(chest->Items.size(), 48u);
}

}  // namespace
}  // namespace chest_testing
