#pragma once
// The saved record of one currency: its amount and whether the currency has
// given it its starting amount. Abstract: each currency has its own record type.

#include <cstdint>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

namespace Ondravex::Currency {

class CurrencyData : public Data::BaseData {
public:
    std::uint64_t Count = 0;
    bool Initialized = false;
};
ENGINE_FIELDS(CurrencyData, Count, Initialized)

}  // namespace Ondravex::Currency
