/*
 * Turns a saved level into a capacity row, logging when none matches exactly.
 */
#include "world/ship_upgrade_settings.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/log.hpp"

std::optional<ShipCapacityLevel> ShipUpgradeSettings::CapacityAt(std::int32_t level) const {
    // Without rows, the clamp below would get bounds 0 and -1, which is undefined.
    if (CapacityLevels.empty()) {
        engine::Log::Error(fmt::format("\"{}\" has no capacity levels", name));
        return std::nullopt;
    }
    const auto rows = static_cast<std::int64_t>(CapacityLevels.size());
    // 64 bits keep level - 1 from overflowing at the lowest int32. With 3 rows, level 7 gives row
    // 2.
    const std::int64_t row = std::clamp<std::int64_t>(std::int64_t{level} - 1, 0, rows - 1);
    if (row != std::int64_t{level} - 1)
        engine::Log::Warning(
            fmt::format("Capacity level {} is outside the {} levels of \"{}\"; level {} is used",
                        level, rows, name, row + 1));
    return CapacityLevels[static_cast<std::size_t>(row)];
}
