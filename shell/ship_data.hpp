#pragma once
// The saved record of the player's ship ("Ship1.0"): its upgrade levels, its
// health and the skins owned and worn.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class ShipData final : public Ondravex::Data::JsonRecord<ShipData> {
public:
    std::string_view Key() const override { return "Ship1.0"; }
    std::string Name() const override;

    std::int32_t SpeedLevel = 1;
    // Sets how many slots the fish chest counts.
    std::int32_t CapacityLevel = 1;
    std::int32_t StrengthLevel = 1;
    std::int32_t AreaLevel = 1;
    // A fraction of full health, 0 to 1.
    float Health = 1.0f;
    // Kit keys; no part of the game changes them.
    std::vector<std::string> OwnedKits;
    std::vector<std::string> OwnedSkins{"DefaultShip"};
    std::string CurrentSkin = "DefaultShip";
};
ENGINE_FIELDS(ShipData, SpeedLevel, CapacityLevel, StrengthLevel, AreaLevel, Health, OwnedKits,
              OwnedSkins, CurrentSkin)
