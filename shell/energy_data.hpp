#pragma once
// The saved record of the fuel counter ("Energy1.0"): fuel held, capacity,
// and what the counter needs to regenerate fuel while the game was closed.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class EnergyData final : public Ondravex::Data::JsonRecord<EnergyData> {
public:
    std::string_view Key() const override { return "Energy1.0"; }
    // "Fuel" from the default table: the player knows this record as fuel.
    std::string Name() const override;

    std::int32_t EnergyCount = 10;
    std::int32_t MaxEnergy = 10;
    // Progress toward the next regenerated unit.
    float RegenTime = 0.0f;
    // When the counter last saved; empty before the first run.
    std::string LastPlayTime;
};
ENGINE_FIELDS(EnergyData, EnergyCount, MaxEnergy, RegenTime, LastPlayTime)
