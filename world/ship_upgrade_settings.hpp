#pragma once
// The ship's upgrade tables, authored as content. Row k of a table is the row
// of level k + 1; levels are saved 1-based in the ship record.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/asset.hpp"
#include "world/ship_capacity_level.hpp"

class ShipUpgradeSettings : public engine::Asset {
public:
    using engine::Asset::Asset;

    // The row of a 1-based capacity level. A level outside the table (a
    // damaged or older save) is clamped to its first or last row with a
    // warning; an empty table answers none, with an error.
    std::optional<ShipCapacityLevel> CapacityAt(std::int32_t level) const;

    std::vector<ShipCapacityLevel> CapacityLevels;
};
