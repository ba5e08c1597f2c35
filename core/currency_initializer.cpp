/*
 * Empties money's update callback in Awake, then sets money up from DefaultMoneyAmount in Start.
 */
#include "core/currency_initializer.hpp"

#include "core/money.hpp"

namespace Ondravex::Currency {

void CurrencyInitializer::Awake() {
    Money::OnUpdatedCallback = {};
}

void CurrencyInitializer::Start() {
    Money::Init(DefaultMoneyAmount, true);
}

}  // namespace Ondravex::Currency
