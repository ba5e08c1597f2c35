#pragma once
// A value a conversation's nodes and lines can use in place of their own: an
// action's key, amount or items, a condition's, or a "@name" mark of a line.
// A caller may override it for one show under its Key. Which value counts
// follows Type.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/dialogue_types.hpp"
#include "dialogue/item_collection.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Variable : public engine::Object {
public:
    struct NodeView {
        engine::Ref<Variable> variable;  // back reference
        std::string guid;
        engine::Vector2 position;
    };

    Variable() = default;
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    std::string_view ObjectName() const override { return Key; }

    NodeView& CreateNode();
    void DeleteNode(const NodeView& view);

    std::string Key;
    std::vector<NodeView> Nodes;
    VariableType Type = VariableType::String;
    std::string StringValue;
    int32_t NumValue = 0;
    // Never null. Overrides made from this variable share this very list.
    std::shared_ptr<ItemList> ItemValue = std::make_shared<ItemList>(1);
    bool BoolValue = false;
};

}  // namespace Ondravex::Dialogue
