#pragma once
// A step that asks the game to do something. The runner does nothing itself:
// the show's callback and the runner's event for the Type carry it out. A
// linked Variable gives the value in place of Key, Amount or Item (its
// StringValue, NumValue or ItemValue).

#include <cstdint>
#include <string>

#include "dialogue/dialogue_flow.hpp"
#include "dialogue/dialogue_types.hpp"
#include "dialogue/item_collection.hpp"
#include "dialogue/variable.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Action : public DialogueFlow {
public:
    void SetFlow(DialogueFlow* next) { NextFlow = next; }
    void ClearFlow() { NextFlow = nullptr; }
    void SetVariable(const Variable::NodeView& view);
    void ClearVariable();

    // The spawn key (Spawn) or the action key (Custom).
    std::string Key;
    ActionType Type = ActionType::Spawn;
    // The money (GiveMoney, TakeMoney).
    int32_t Amount = 0;
    // The items (GiveItem, TakeItem, HoldItem, UnholdItem); a new action holds one empty stack.
    ItemList Item = ItemList(1);
    engine::Vector2 position;
    // guid of the linked variable's editor view.
    std::string variableGuid;
    engine::Ref<::Ondravex::Dialogue::Variable> Variable;
    engine::Ref<DialogueFlow> NextFlow;
};

}  // namespace Ondravex::Dialogue
