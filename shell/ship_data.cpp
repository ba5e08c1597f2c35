/*
 * Supplies the ship record's display name through the localizer on each call.
 */
#include "shell/ship_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string ShipData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Ship", "Editor");
}
