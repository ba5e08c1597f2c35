#pragma once
// Sizes the fish chest on its object from the saved ship capacity level,
// before the chest loads its slots.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "world/ship_upgrade_settings.hpp"

class FishChestCapacitySync : public engine::Behaviour {
public:
    // Before anything else of the scene uses the chest.
    static constexpr int kExecutionOrder = -999999;

    engine::Ref<ShipUpgradeSettings> Settings;

    void Awake() override;
};
