#pragma once
// The saved record of the framework's money ("Money"), last in the record list.

#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "core/currency_data.hpp"
#include "engine/json/fields.hpp"

namespace Ondravex::Currency {

class MoneyData final : public Data::JsonRecord<MoneyData, CurrencyData> {
public:
    std::string_view Key() const override { return "Money"; }
    std::string Name() const override;
};
ENGINE_FIELDS_DERIVED(MoneyData, CurrencyData)

}  // namespace Ondravex::Currency
