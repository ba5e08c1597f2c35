#pragma once
// One player's input: a component that puts an action asset to work for the
// game object it sits on and hands each action on as a message to the
// receivers beside it.
//
// Messages. For every action of the asset, the message is "On" and the
// action's name ("OnMove", "OnJump"). It is sent when the action performs,
// and for a Value action also when it is canceled (its value back at zero),
// so that a receiver sees a held value end; a Button action sends its press
// only, so a toggle bound to it turns once per press. Each component of this
// object that implements IInputMessageReceiver gets every message, in
// component order, enabled or not; it picks the ones it handles by name.
//
// While the component is active and enabled it enables the map named
// defaultActionMap (every map when that is empty), applies the current
// control scheme as the asset's binding mask, and listens to the asset's
// actions. Disabling or destroying it stops the listening first, then
// disables what it enabled; nothing of it stays registered anywhere. The
// fields are read when it activates. One asset serves one player at a time:
// a second PlayerInput on the same asset shares its actions.
//
// Control schemes. The current scheme is defaultControlScheme, else the
// asset's first. Unless neverAutoSwitchControlSchemes is set, input from a
// device the current scheme does not use switches to the first scheme that
// uses it, before the frame's actions are sampled.

#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_value.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class DeviceState;
class InputActionAsset;
class InputActionMap;

class IInputMessageReceiver {
public:
    virtual ~IInputMessageReceiver() = default;
    // `message` is "On" and the action's name.
    virtual void OnInputMessage(std::string_view message, const InputValue& value) = 0;
};

class PlayerInput : public Behaviour {
public:
    PlayerInput() = default;
    // Copies the settings; the copy listens once it is enabled itself.
    PlayerInput(const PlayerInput& other);
    ~PlayerInput() override;

    InputActionAsset* actions() const;
    // Takes effect at once when the component is active.
    void SetActions(InputActionAsset* asset);

    std::string defaultControlScheme;
    std::string defaultActionMap;
    bool neverAutoSwitchControlSchemes = false;

    // Empty while inactive or when the asset has no schemes.
    const std::string& currentControlScheme() const { return currentControlScheme_; }
    // False, with an error logged, for a scheme the asset lacks.
    bool SwitchCurrentControlScheme(std::string_view scheme);
    // The map named defaultActionMap while active, else nullptr.
    InputActionMap* currentActionMap() const;

    void OnEnable() override;
    void OnDisable() override;

    // The input step only: switches scheme for the devices used this frame.
    void FollowDevices(const DeviceState& devices);

private:
    struct Subscription {
        Ref<InputAction> action;
        ListenerToken performed;
        ListenerToken canceled;
    };

    void Activate();
    // Stops listening first; disables what it enabled only when asked, as a
    // destructor must call no one.
    void Deactivate(bool disableActions);
    void ApplyScheme(std::string scheme);
    void Dispatch(const InputAction::CallbackContext& context);

    Ref<InputActionAsset> actions_;
    bool active_ = false;
    std::string currentControlScheme_;
    Ref<InputActionMap> currentActionMap_;
    std::vector<Subscription> subscriptions_;
    struct Receiver {
        Ref<Component> component;
        // Valid while `component` is alive, within one dispatch.
        IInputMessageReceiver* receiver = nullptr;
    };
    // Reused for each message, so that dispatch allocates nothing.
    std::vector<Receiver> receivers_;
};

}  // namespace engine
