/*
 * Links an action to a variable through an editor view; guid and reference change together.
 */
#include "dialogue/action.hpp"

namespace Ondravex::Dialogue {

void Action::SetVariable(const Variable::NodeView& view) {
    Variable = view.variable;
    variableGuid = view.guid;
}

void Action::ClearVariable() {
    Variable = nullptr;
    variableGuid.clear();
}

}  // namespace Ondravex::Dialogue
