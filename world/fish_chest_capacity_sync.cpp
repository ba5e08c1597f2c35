/*
 * Turns the saved capacity level into a slot count through the upgrade settings and writes it to
 * the chest on the same object.
 */
#include "world/fish_chest_capacity_sync.hpp"

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "shell/ship_data.hpp"
#include "storage/storage.hpp"

void FishChestCapacitySync::Awake() {
    auto* chest = GetComponent<Ondravex::Storage::Storage>();
    const ShipUpgradeSettings* settings = Settings.Get();
    if (chest == nullptr || settings == nullptr) {
        engine::Log::Error(
            "The fish chest's capacity sync needs a chest beside it and its settings", this);
        return;
    }
    const ShipData* ship = Instance::Has<ShipData>() ? Instance::Get<ShipData>() : nullptr;
    if (ship == nullptr) {
        engine::Log::Error("The fish chest's capacity sync found no ship record", this);
        return;
    }
    // When the settings give no row for the level, the chest keeps the slot count it had, as on
    // the error paths above.
    if (const auto row = settings->CapacityAt(ship->CapacityLevel))
        chest->SlotCount = row->TotalCapacity;
}
