/*
 * Resets the shared currency state in two steps: Awake clears listeners and sets the format, then
 * Start sets up both amounts.
 */
#include "shell/currency_initializer.hpp"

#include <string_view>

#include "core/currency_extension.hpp"
#include "core/instance.hpp"
#include "core/money.hpp"
#include "shell/pearl.hpp"

namespace {

constexpr std::string_view kMoneyFormat = "$<N>";

}  // namespace

void CurrencyInitializer::Awake() {
    Instance::Set(*this);
    // Listeners added before this point are lost, so counters must subscribe later.
    Ondravex::Currency::Money::OnUpdatedCallback = {};
    Gorlanveil::Pearl::OnUpdatedCallback = {};
    Ondravex::Currency::CurrencyExtension::DefaultFormat = kMoneyFormat;
}

void CurrencyInitializer::Start() {
    Ondravex::Currency::Money::Init(DefaultMoneyCount, kMoneyFormat);
    Gorlanveil::Pearl::Init(DefaultPearlCount);
}
