#pragma once
// A named action of an action map ("Move", "Jump"), driven by its bindings to
// device controls. An enabled action is sampled once a frame at the input
// step and tells its listeners how it went:
//   Button       started and performed when pressed, canceled when released;
//   Value        started and performed when it leaves zero, performed on each
//                change, canceled when it is back at zero;
//   PassThrough  performed whenever a bound control changes, zero included.
// A press that begins and ends within one frame is seen whole: a button
// starts, performs and is canceled in that frame. When several bindings are
// actuated the one actuated most drives the action.
//
// Disabling an action that is started or performed cancels it; a disabled
// action reads zero and is not pressed. Listeners are Event listeners: bind
// them to their owner (`performed.AddListener(owner, fn)`) so that a listener
// whose owner is gone does nothing. A listener may destroy its owner, disable
// or re-enable the action, or destroy the action's asset: the action stops
// its frame's work there and touches nothing that is gone.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/input/input_control.hpp"
#include "engine/input/input_value.hpp"
#include "engine/object/object.hpp"

namespace engine {

class DeviceState;
class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
// What the action's value is: Button and Axis read as a float, Vector2 as a vector.
enum class InputControlType { Button, Axis, Vector2 };

// One binding as authored. A plain binding names a control by `path`; a
// "2DVector" composite names four buttons, and reads (right − left, up − down)
// scaled to length 1.
struct InputBinding {
    std::string path{};
    std::string composite{};
    std::string up{};
    std::string down{};
    std::string left{};
    std::string right{};
    // The control schemes it belongs to, separated by ';'. Empty: all of them.
    std::string groups{};
};

// Why a binding was refused: the member at fault ("path", "up", ...) and what is wrong.
struct InputBindingProblem {
    std::string member;
    std::string problem;
};

class InputAction final : public Object {
public:
    // What a listener is told. It lives for the call only.
    class CallbackContext {
    public:
        InputAction& action() const { return *action_; }
        InputActionPhase phase() const { return phase_; }
        bool started() const { return phase_ == InputActionPhase::Started; }
        bool performed() const { return phase_ == InputActionPhase::Performed; }
        bool canceled() const { return phase_ == InputActionPhase::Canceled; }
        // The value as it was when this callback was raised.
        template <class T>
        T ReadValue() const {
            return ReadInputValueAs<T>(value_, isVector_);
        }
        bool ReadValueAsButton() const { return IsInputValuePressed(value_, isVector_); }
        InputValue value() const { return {value_, isVector_}; }

    private:
        friend class InputAction;
        CallbackContext(InputAction& action, InputActionPhase phase)
            : action_(&action),
              phase_(phase),
              value_(action.value_),
              isVector_(action.isVector()) {}

        InputAction* action_;
        InputActionPhase phase_;
        Vector2 value_;
        bool isVector_;
    };

    using Callback = Event<const CallbackContext&>;

    // Made by InputActionMap::AddAction.
    InputAction(std::string name, InputActionType type, InputControlType controlType,
                InputActionMap* map);
    ~InputAction() override;
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    std::string_view ObjectName() const override { return name_; }
    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    InputControlType expectedControlType() const { return controlType_; }
    InputActionMap& actionMap() const { return *map_; }
    // "On" and the name: the message a PlayerInput sends for it.
    const std::string& messageName() const { return messageName_; }

    // Resolves the binding's controls; refuses it (and keeps nothing) when a
    // path names no control, the composite is unknown, or the binding's kind
    // does not suit the action's (a vector for a Vector2 action, a button or
    // an axis otherwise).
    [[nodiscard]] std::optional<InputBindingProblem> AddBinding(InputBinding binding);
    std::span<const InputBinding> bindings() const { return bindings_; }

    Callback started;
    Callback performed;
    Callback canceled;

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }

    // The value as of the last input step; zero while disabled.
    template <class T>
    T ReadValue() const {
        return ReadInputValueAs<T>(value_, isVector());
    }
    bool IsPressed() const { return enabled_ && pressed_; }
    bool WasPressedThisFrame() const;

    // Engine-internal: the input step samples the action, the asset applies
    // its binding mask (an empty group lets every binding drive the action).
    void Sample(const DeviceState& devices);
    void ApplyBindingMask(std::string_view group);
    // The engine reset: no listener may run, the registry is being emptied.
    void DisableWithoutCallbacks();

private:
    struct Resolved {
        // One control for a plain binding; up, down, left, right for a composite.
        std::vector<InputControl> controls;
        bool composite = false;
        bool active = true;
    };
    struct Reading {
        Vector2 value = Vector2::zero;
        bool changed = false;
        bool tapped = false;
    };

    bool isVector() const { return controlType_ == InputControlType::Vector2; }
    void Read(const DeviceState& devices, bool withTaps, Reading& reading) const;
    // Moves the action to the value; false when the action was destroyed or
    // disabled by a listener, so the caller must stop.
    bool Step(Vector2 value, bool changed);
    bool Raise(Callback& callback, InputActionPhase phase);

    std::string name_;
    std::string messageName_;
    InputActionType type_;
    InputControlType controlType_;
    InputActionMap* map_;
    std::vector<InputBinding> bindings_;
    std::vector<Resolved> resolved_;
    std::string mask_;

    bool enabled_ = false;
    // Counts enables and disables, so a step can tell that a listener cycled the action.
    uint64_t generation_ = 0;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vector2 value_;
    bool pressed_ = false;
    int64_t pressedFrame_ = -1;
};

}  // namespace engine
