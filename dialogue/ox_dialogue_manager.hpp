#pragma once
// The framework's ready-made runner ("Ondravex/Dialogue/Dialogue Manager"):
// the base runner that also logs the items it gives and what it spawns.

#include "dialogue/dialogue_manager.hpp"

namespace Ondravex::Dialogue {

class OXDialogueManager : public DialogueManager {
public:
    void onAction(const Action& action, DialogueShow& show) override;
};

}  // namespace Ondravex::Dialogue
