#pragma once
// The player's ship. For now it carries what sizes the fish chest aboard:
// the capacity visuals of each level and the chest whose slots follow them.

#include <cstdint>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "world/ship_upgrade_settings.hpp"

class ShipChest;

class AdvancedShip : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -99;

    // Shows the visual of the 1-based level only and gives the chest, when
    // there is one, that level's number of slots; slots it gains are added
    // (with their views) at once. A level outside the table is clamped to it.
    void SetCapacity(std::int32_t levelIdx);

    engine::Ref<ShipUpgradeSettings> UpgradeSettings;
    // Visual i stands for level i + 1.
    std::vector<engine::Ref<engine::GameObject>> CapacityLevelVisuals;
    engine::Ref<ShipChest> shipChest;
};
