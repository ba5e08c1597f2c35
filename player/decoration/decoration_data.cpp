/*
 * Looks the display name up in the localizer on every call and stores nothing.
 */
#include "player/decoration/decoration_data.hpp"

#include "core/ondravex_localizer.hpp"

namespace Ondravex::Decoration {

std::string DecorationData::Name() const {
    return OndravexLocalizer::LocalizeGroup("Decorations", "Editor");
}

}  // namespace Ondravex::Decoration
