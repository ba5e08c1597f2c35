#pragma once
// The value of one variable for one show, and the set of them a show keeps.
// An override holds all four kinds of value; which one counts follows the
// variable's Type. The fields an override was not made from are empty (an
// empty text, 0, false, an empty item list).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/item_collection.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Variable;

struct VariableOverride {
    // The variable's four values; the item list is the variable's own, shared.
    explicit VariableOverride(const Variable& variable);
    explicit VariableOverride(std::string value);
    explicit VariableOverride(const char* value) : VariableOverride(std::string(value)) {}
    explicit VariableOverride(int32_t value);
    explicit VariableOverride(bool value);
    // That list itself, shared with the caller (a null list reads as empty).
    explicit VariableOverride(std::shared_ptr<ItemList> items);
    // A new list holding copies of the stacks.
    explicit VariableOverride(std::span<const ItemCollection> items);
    // A new list holding that one stack.
    explicit VariableOverride(const ItemCollection& item);

    std::string StringValue;
    int32_t NumValue = 0;
    bool BoolValue = false;
    // Never null.
    std::shared_ptr<ItemList> ItemValue;
};

// At most one override per variable. A variable that is gone has none.
class VariableOverrides {
public:
    const VariableOverride* Find(const Variable& variable) const;
    // False, keeping the first value, when the variable already has one.
    bool Add(const Variable& variable, VariableOverride value);
    std::size_t Size() const { return entries_.size(); }

private:
    // A show holds a handful at most, so a flat list beats a map.
    std::vector<std::pair<engine::Ref<const Variable>, VariableOverride>> entries_;
};

}  // namespace Ondravex::Dialogue
