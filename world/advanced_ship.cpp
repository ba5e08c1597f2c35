#include "world/advanced_ship.hpp"

#include "engine/log/log.hpp"
#include "storage/ship_chest.hpp"

void AdvancedShip::SetCapacity(std::int32_t levelIdx) {
    for (std::size_t i = 0; i < CapacityLevelVisuals.size(); ++i)
        if (engine::GameObject* visual = CapacityLevelVisuals[i].Get())
            visual->SetActive(static_cast<std::int64_t>(i) + 1 == levelIdx);
    ShipChest* chest = shipChest.Get();
    if (chest == nullptr) return;
    const ShipUpgradeSettings* settings = UpgradeSettings.Get();
    if (settings == nullptr) {
        engine::Log::Error("The ship has no upgrade settings to size its fish chest with", this);
        return;
    }
    const auto row = settings->CapacityAt(levelIdx);
    if (!row) return;
    chest->SlotCount = row->TotalCapacity;
    // A chest that already loaded gets its new slots now, so the upgrade bought
    // is usable at once.
    if (!chest->Items.empty()) chest->GrowToSlotCount();
}
