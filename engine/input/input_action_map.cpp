/*
 * Keeps the actions of one map under unique names and switches them as a group, storing no enabled
 * flag of its own, so the map's state is whatever its actions report.
 */
#include "engine/input/input_action_map.hpp"

#include <fmt/format.h>

#include "engine/input/input_action_asset.hpp"
#include "engine/log/log.hpp"
#include "engine/object/ref.hpp"

namespace engine {

InputActionMap::InputActionMap(std::string name, InputActionAsset* asset)
    : name_(std::move(name)), asset_(asset) {}

InputAction* InputActionMap::AddAction(std::string name, InputActionType type,
                                       InputControlType controlType) {
    if (FindAction(name) != nullptr) {
        Log::Error(
            fmt::format("The input action map \"{}\" has an action \"{}\" already", name_, name),
            this);
        return nullptr;
    }
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, controlType, this));
    InputAction* action = actions_.back().get();
    // The mask may have been set before this action existed; without this call a late action would
    // ignore it until the next SetBindingMask.
    action->ApplyBindingMask(asset_->bindingMask());
    return action;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_)
        if (action->name() == name) return action.get();
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actions_) action->Enable();
}

void InputActionMap::Disable() {
    // A cancel listener may end the asset, and this map with it.
    Ref<Object> self(this);
    // Goes by index because a listener that adds an action may reallocate actions_, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->Disable();
        if (!self) return;
    }
}

bool InputActionMap::enabled() const {
    for (const auto& action : actions_)
        if (action->enabled()) return true;
    return false;
}

}  // namespace engine
