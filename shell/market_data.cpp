/*
 * The display name is looked up afresh on each call.
 */
#include "shell/market_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string MarketData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Market", "Editor");
}
