/*
 * Gives the quest record a display name obtained through the localizer.
 */
#include "quest/quest_data.hpp"

#include "core/ondravex_localizer.hpp"

namespace Ondravex::Quest {

std::string QuestData::Name() const {
    return OndravexLocalizer::LocalizeGroup("Quest", "Editor");
}

}  // namespace Ondravex::Quest
