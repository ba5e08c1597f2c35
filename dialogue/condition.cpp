/*
 * Links a condition to a variable through an editor view; guid and reference change together.
 */
#include "dialogue/condition.hpp"

namespace Ondravex::Dialogue {

void Condition::SetVariable(const Variable::NodeView& view) {
    Variable = view.variable;
    variableGuid = view.guid;
}

void Condition::ClearVariable() {
    Variable = nullptr;
    variableGuid.clear();
}

}  // namespace Ondravex::Dialogue
