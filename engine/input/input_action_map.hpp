#pragma once
// A named set of input actions ("Player"), enabled and disabled together.
// The map owns its actions; its asset owns the map.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.hpp"
#include "engine/object/object.hpp"

namespace engine {

class InputActionAsset;

class InputActionMap final : public Object {
public:
    // Made by InputActionAsset::AddActionMap.
    InputActionMap(std::string name, InputActionAsset* asset);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    std::string_view ObjectName() const override { return name_; }
    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }

    // nullptr, with an error logged, when the map has an action of that name already.
    InputAction* AddAction(std::string name, InputActionType type,
                           InputControlType controlType = InputControlType::Button);
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool enabled() const;

private:
    std::string name_;
    InputActionAsset* asset_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
