/*
 * Picks a prefix by the action's type and logs it with the key, or returns without logging when
 * the type has no prefix.
 */
#include "dialogue/logged_actions.hpp"

#include <string>

#include "dialogue/action.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::Dialogue {

void LoggedActions::Write(const Action& action) {
    const char* prefix = nullptr;
    if (action.Type == ActionType::GiveItem) prefix = "Giving Item ";
    if (action.Type == ActionType::Spawn) prefix = "Spawning ";
    if (prefix == nullptr) return;
    // The linked variable's text wins whatever the variable's own Type is; the action's key is
    // used only when the link yields no variable.
    const Variable* variable = action.Variable.Get();
    engine::Log::Info(prefix + (variable != nullptr ? variable->StringValue : action.Key));
}

}  // namespace Ondravex::Dialogue
