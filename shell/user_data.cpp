/*
 * Looks up the player record's name through the localizer on every call.
 */
#include "shell/user_data.hpp"

#include "core/ondravex_localizer.hpp"

namespace Gorlanveil {

std::string UserData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("User", "Editor");
}

}  // namespace Gorlanveil
