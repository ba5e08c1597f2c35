/*
 * Asks the localizer for the record's name on each call.
 */
#include "shell/aquarium_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string AquariumData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Aquarium", "Editor");
}
