#pragma once
// A test that gates the choices leading into it. A choice into the true input
// is offered when the test holds, one into the false input when it fails; the
// walk then goes on along that input's connection. A linked Variable gives the
// value in place of Key, Amount or Item.

#include <cstdint>
#include <string>

#include "dialogue/dialogue_flow.hpp"
#include "dialogue/dialogue_types.hpp"
#include "dialogue/item_collection.hpp"
#include "dialogue/variable.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

// One output of a condition.
struct FlowConnection {
    void Connect(DialogueFlow* flow, int32_t inputIndex) {
        FlowTarget = flow;
        FlowInputIndex = inputIndex;
    }
    void Clear() { FlowTarget = nullptr; }
    bool Connected() const { return FlowTarget.IsAlive(); }

    engine::Ref<DialogueFlow> FlowTarget;
    // The input of the target it enters; the runner does not read it.
    int32_t FlowInputIndex = 0;
};

class Condition : public DialogueFlow {
public:
    void SetVariable(const Variable::NodeView& view);
    void ClearVariable();

    ConditionType Type = ConditionType::HaveItem;
    FlowConnection TrueValidConnection;
    FlowConnection FalseValidConnection;
    // The money (HaveMoney).
    int32_t Amount = 0;
    // The custom condition key (Custom).
    std::string Key;
    // The items (HaveItem, HoldingItem); a new condition holds one empty stack.
    ItemList Item = ItemList(1);
    engine::Ref<::Ondravex::Dialogue::Variable> Variable;
    std::string variableGuid;
    engine::Vector2 position;
};

}  // namespace Ondravex::Dialogue
