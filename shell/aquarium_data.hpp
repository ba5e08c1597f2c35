#pragma once
// The saved record of the aquariums ("Aquarium1.0"): which fish each tank
// shows, one entry per tank in tank order.

#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class AquariumData final : public Ondravex::Data::JsonRecord<AquariumData> {
public:
    // One tank, saved as an object inside the record.
    struct AquariumInfo {
        // Fish item keys.
        std::vector<std::string> Fishs;
    };

    std::string_view Key() const override { return "Aquarium1.0"; }
    std::string Name() const override;

    std::vector<AquariumInfo> Aquariums;
};
ENGINE_FIELDS(AquariumData::AquariumInfo, Fishs)
ENGINE_FIELDS(AquariumData, Aquariums)
