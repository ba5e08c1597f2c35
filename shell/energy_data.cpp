/*
 * Gives the record's name as the localized text for "Fuel".
 */
#include "shell/energy_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string EnergyData::Name() const {
    return Ondravex::OndravexLocalizer::Localize("Fuel");
}
