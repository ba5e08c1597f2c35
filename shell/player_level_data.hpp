#pragma once
// The saved record of the player's level ("PlayerLevel1.0"): level,
// experience, and the levels whose reward is still to be claimed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class PlayerLevelData final : public Ondravex::Data::JsonRecord<PlayerLevelData> {
public:
    std::string_view Key() const override { return "PlayerLevel1.0"; }
    std::string Name() const override;

    std::int32_t Level = 1;
    // Within the current level.
    std::int32_t Xp = 0;
    // Needed for the next level.
    std::int32_t MaxXp = 100;
    std::vector<std::int32_t> UnclaimedLevels;
};
ENGINE_FIELDS(PlayerLevelData, Level, Xp, MaxXp, UnclaimedLevels)
