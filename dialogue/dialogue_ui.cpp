/*
 * Lets the base runner carry out the action first, then hands the same action to the logger.
 */
#include "dialogue/dialogue_ui.hpp"

#include "dialogue/logged_actions.hpp"

void DialogueUI::onAction(const Ondravex::Dialogue::Action& action,
                          Ondravex::Dialogue::DialogueShow& show) {
    DialogueManager::onAction(action, show);
    Ondravex::Dialogue::LoggedActions::Write(action);
}
