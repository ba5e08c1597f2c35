/*
 * Builds override values from the different kinds of source and keeps them in a list searched by
 * variable. The constructors give ItemValue a list in every case, so readers need no null test.
 */
#include "dialogue/variable_override.hpp"

#include <algorithm>

#include "dialogue/variable.hpp"

namespace Ondravex::Dialogue {

VariableOverride::VariableOverride(const Variable& variable)
    : StringValue(variable.StringValue),
      NumValue(variable.NumValue),
      BoolValue(variable.BoolValue),
      ItemValue(variable.ItemValue ? variable.ItemValue : std::make_shared<ItemList>()) {}

VariableOverride::VariableOverride(std::string value)
    : StringValue(std::move(value)), ItemValue(std::make_shared<ItemList>()) {}

VariableOverride::VariableOverride(int32_t value)
    : NumValue(value), ItemValue(std::make_shared<ItemList>()) {}

VariableOverride::VariableOverride(bool value)
    : BoolValue(value), ItemValue(std::make_shared<ItemList>()) {}

VariableOverride::VariableOverride(std::shared_ptr<ItemList> items)
    : ItemValue(items ? std::move(items) : std::make_shared<ItemList>()) {}

VariableOverride::VariableOverride(std::span<const ItemCollection> items)
    : ItemValue(std::make_shared<ItemList>(items.begin(), items.end())) {}

// The parentheses select the count-and-value constructor: one element, a copy of the stack.
VariableOverride::VariableOverride(const ItemCollection& item)
    : ItemValue(std::make_shared<ItemList>(1, item)) {}

const VariableOverride* VariableOverrides::Find(const Variable& variable) const {
    // Compares the variable's identity, not its Key, so two variables with equal keys can have
    // separate overrides. The pointer returned points into the vector and is good only until the
    // next Add.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return entry.first.Get() == &variable; });
    return it != entries_.end() ? &it->second : nullptr;
}

// Adding 5 and then 7 for the same variable keeps 5 and returns false the second time.
bool VariableOverrides::Add(const Variable& variable, VariableOverride value) {
    if (Find(variable) != nullptr) return false;
    entries_.emplace_back(engine::Ref<const Variable>(&variable), std::move(value));
    return true;
}

}  // namespace Ondravex::Dialogue
