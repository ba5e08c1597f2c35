/*
 * Answers the record's display name with entry "Weapon" of the "Editor" table.
 */
#include "shell/gun_data.hpp"

#include "core/ondravex_localizer.hpp"

std::string GunData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Weapon", "Editor");
}
