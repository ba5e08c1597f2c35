/*
 * Resolves the record's display name through the localizer when asked.
 */
#include "shell/player_level_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string PlayerLevelData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("PlayerLevel", "Editor");
}
