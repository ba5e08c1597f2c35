#pragma once
// One row of the ship's capacity table: the fish chest's number of slots at
// that level.

#include <cstdint>

struct ShipCapacityLevel {
    std::int32_t TotalCapacity = 24;
};
