/*
 * Answers the record's display name with entry "Fishing" of the "Editor" table.
 */
#include "shell/fishing_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string FishingData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Fishing", "Editor");
}
