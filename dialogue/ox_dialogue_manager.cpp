#include "dialogue/ox_dialogue_manager.hpp"

#include "dialogue/logged_actions.hpp"

namespace Ondravex::Dialogue {

void OXDialogueManager::onAction(const Action& action, DialogueShow& show) {
    DialogueManager::onAction(action, show);
    // Reads only the action, which its conversation still holds.
    LoggedActions::Write(action);
}

}  // namespace Ondravex::Dialogue
