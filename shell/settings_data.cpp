/*
 * The record's display name comes from the localizer each time.
 */
#include "shell/settings_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string SettingsData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Game Settings", "Editor");
}
