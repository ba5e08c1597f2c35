#pragma once
// The saved record of the pearl currency ("Pearl"): only the amount and the
// first-start flag every currency keeps.

#include <string>
#include <string_view>

#include "core/base_data.hpp"
#include "core/currency_data.hpp"
#include "engine/json/fields.hpp"

namespace Gorlanveil {

class PearlData final
    : public Ondravex::Data::JsonRecord<PearlData, Ondravex::Currency::CurrencyData> {
public:
    std::string_view Key() const override { return "Pearl"; }
    std::string Name() const override;
};
ENGINE_FIELDS_DERIVED(PearlData, Ondravex::Currency::CurrencyData)

}  // namespace Gorlanveil
