/*
 * Fetches the record's display name from the localizer at each call.
 */
#include "shell/pearl_data.hpp"

#include "core/ondravex_localizer.hpp"

namespace Gorlanveil {

std::string PearlData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Pearl", "Editor");
}

}  // namespace Gorlanveil
