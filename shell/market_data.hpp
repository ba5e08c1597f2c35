#pragma once
// The saved record of the marketplace ("Market1.0"): the daily free rewards
// and the lootbox counters that drive the pity rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

class MarketData final : public Ondravex::Data::JsonRecord<MarketData> {
public:
    std::string_view Key() const override { return "Market1.0"; }
    std::string Name() const override;

    // Rewarded-advertisement claims since the last daily reset.
    std::int32_t ClaimedFreeFuelCount = 0;
    std::int32_t ClaimedFreeMoneyCount = 0;
    // The date of the last daily reset; empty until the first one.
    std::string LastOpenDay;
    std::int32_t ShipLootboxOpenCount = 0;
    std::int32_t ShipLootboxLegendaryCount = 0;
    std::int32_t RodLootboxOpenCount = 0;
    std::int32_t RodLootboxLegendaryCount = 0;
    std::int32_t GunLootboxOpenCount = 0;
    std::int32_t GunLootboxLegendaryCount = 0;
};
ENGINE_FIELDS(MarketData, ClaimedFreeFuelCount, ClaimedFreeMoneyCount, LastOpenDay,
              ShipLootboxOpenCount, ShipLootboxLegendaryCount, RodLootboxOpenCount,
              RodLootboxLegendaryCount, GunLootboxOpenCount, GunLootboxLegendaryCount)
