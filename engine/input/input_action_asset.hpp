#pragma once
// A content asset of input actions: action maps with their actions and
// bindings, and the control schemes the bindings are grouped by. Every JSON
// file of the content folder's "input" folder is loaded as one at start-up:
//
//   { "name": "PlayerActions",
//     "controlSchemes": [ { "name": "KeyboardMouse", "devices": ["Keyboard", "Mouse"] } ],
//     "maps": [ { "name": "Player", "actions": [
//         { "name": "Move", "type": "Value", "controlType": "Vector2",
//           "bindings": [ { "composite": "2DVector", "up": "<Keyboard>/w", "down": "<Keyboard>/s",
//                           "left": "<Keyboard>/a", "right": "<Keyboard>/d",
//                           "groups": "KeyboardMouse" } ] },
//         { "name": "Jump", "type": "Button",
//           "bindings": [ { "path": "<Keyboard>/space" } ] } ] } ] }
//
// "type" is Button, Value or PassThrough; "controlType" is Button, Axis or
// Vector2 (Button by default). Devices are Keyboard, Mouse and Touchscreen. A
// faulty action, binding or scheme is reported by file and member and left
// out; the rest of the file loads.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

class ContentFile;

struct InputControlScheme {
    // Also the binding group its bindings name.
    std::string name;
    std::vector<InputDevice> devices;

    bool Uses(InputDevice device) const;
};

class InputActionAsset final : public Asset {
public:
    explicit InputActionAsset(std::string assetName) : Asset(std::move(assetName)) {}
    ~InputActionAsset() override;

    // nullptr, with an error logged, when a map of that name exists already.
    InputActionMap* AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    // "Map/Action", or the first action of that name in any map.
    InputAction* FindAction(std::string_view nameOrPath) const;

    // False, with an error logged, when a scheme of that name exists already.
    bool AddControlScheme(InputControlScheme scheme);
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    // From now on only the bindings of this group (and those of no group)
    // drive the actions; an empty group lets all of them.
    void SetBindingMask(std::string group);
    const std::string& bindingMask() const { return mask_; }

    void Enable();
    void Disable();

    // The asset a content file describes; nullptr when the file gives none
    // (no name). Errors are logged by file and member.
    static std::unique_ptr<InputActionAsset> Read(const ContentFile& file);
    // Reads a file of the content folder and registers the asset with Assets.
    static InputActionAsset* Load(const std::filesystem::path& relativePath);
    // Every JSON file of the content folder's "input" folder, in name order;
    // answers how many assets were registered.
    static int LoadAll();

private:
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::string mask_;
};

}  // namespace engine
