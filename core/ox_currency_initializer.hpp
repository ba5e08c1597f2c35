#pragma once
// The ready-made currency initializer ("Ondravex/Currency/Currency Initializer"):
// the same, starting earlier.

#include "core/currency_initializer.hpp"

namespace Ondravex::Currency {

class OXCurrencyInitializer : public CurrencyInitializer {
public:
    static constexpr int kExecutionOrder = -9999999;
};

}  // namespace Ondravex::Currency
