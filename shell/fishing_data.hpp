#pragma once
// The saved record of the player's fishing gear ("Fishing1.0"): rod level,
// the baits and rod skins owned, and the rod skin in use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class FishingData final : public Ondravex::Data::JsonRecord<FishingData> {
public:
    std::string_view Key() const override { return "Fishing1.0"; }
    std::string Name() const override;

    std::int32_t RodLevel = 1;
    std::vector<std::string> OwnedBaits{"WormBait"};
    std::vector<std::string> OwnedRods{"DefaultRod"};
    std::string CurrentRod = "DefaultRod";
};
ENGINE_FIELDS(FishingData, RodLevel, OwnedBaits, OwnedRods, CurrentRod)
