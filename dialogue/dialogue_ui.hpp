#pragma once
// The game's dialogue runner: the base runner that also logs the items it
// gives and what it spawns.

#include "dialogue/dialogue_manager.hpp"

class DialogueUI : public Ondravex::Dialogue::DialogueManager {
public:
    void onAction(const Ondravex::Dialogue::Action& action,
                  Ondravex::Dialogue::DialogueShow& show) override;
};
