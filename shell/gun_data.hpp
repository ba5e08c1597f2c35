#pragma once
// The saved record of the player's gun ("Weapon1.0"): its upgrade levels and
// the gun skins owned and in use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class GunData final : public Ondravex::Data::JsonRecord<GunData> {
public:
    std::string_view Key() const override { return "Weapon1.0"; }
    std::string Name() const override;

    std::int32_t DamageLevel = 1;
    std::int32_t FireRateLevel = 1;
    std::int32_t ReloadSpeedLevel = 1;
    std::string CurrentGun = "DefaultGun";
    std::vector<std::string> OwnedGuns{"DefaultGun"};
};
ENGINE_FIELDS(GunData, DamageLevel, FireRateLevel, ReloadSpeedLevel, CurrentGun, OwnedGuns)
