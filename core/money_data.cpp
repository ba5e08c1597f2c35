/*
 * Answers the money record's display name, localized afresh on each call.
 */
#include "core/money_data.hpp"

#include "core/ondravex_localizer.hpp"

namespace Ondravex::Currency {

std::string MoneyData::Name() const {
    return OndravexLocalizer::LocalizeGroup("Money", "Editor");
}

}  // namespace Ondravex::Currency
