#pragma once
// What the ready-made runners write to the log after carrying out an action:
// "Giving Item " or "Spawning " and the action's key (its linked variable's
// own text, not a show's override). Other kinds write nothing.

namespace Ondravex::Dialogue {

class Action;

class LoggedActions {
public:
    static void Write(const Action& action);
};

}  // namespace Ondravex::Dialogue
