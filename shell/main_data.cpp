/*
 * Asks the localizer for the record's display name on each call.
 */
#include "shell/main_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string MainData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Main", "Editor");
}
