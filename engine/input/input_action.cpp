/*
 * Turns device state into action callbacks. AddBinding checks and resolves the control paths once,
 * so that Sample can read them without parsing. Each Sample takes the strongest active binding's
 * value through Read, and Step compares it with the last value to decide which of started,
 * performed and canceled to raise. Listeners may disable or destroy the action from inside a
 * callback, so enabling and disabling advance generation_, and Raise tells its callers whether
 * they may go on touching the action.
 */
#include "engine/input/input_action.hpp"

#include <fmt/format.h>

#include "engine/input/input_system.hpp"
#include "engine/object/ref.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// The cosine of 45 degrees: it shortens (1, 1) to about (0.707, 0.707), which has length 1.
constexpr float kHalfSqrt2 = 0.70710678f;

bool IsZero(Vector2 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// Squares drop the sign, so -0.8 (0.64) outweighs 0.5 (0.25).
float Actuation(Vector2 v, bool isVector) {
    return isVector ? v.SqrMagnitude() : v.x * v.x;
}

// Compares whole entries of the semicolon-separated list, so "Pad" is not found in "Keys;Gamepad".
bool InGroup(std::string_view groups, std::string_view group) {
    while (!groups.empty()) {
        const std::size_t end = groups.find(';');
        if (groups.substr(0, end) == group) return true;
        if (end == std::string_view::npos) break;
        groups.remove_prefix(end + 1);
    }
    return false;
}

bool Applies(const InputBinding& binding, std::string_view mask) {
    return mask.empty() || binding.groups.empty() || InGroup(binding.groups, mask);
}

std::optional<InputBindingProblem> Resolve(std::string_view member, std::string_view path,
                                           std::vector<InputControl>& out) {
    const std::optional<InputControl> control = InputControl::Parse(path);
    if (!control)
        return InputBindingProblem{std::string(member),
                                   fmt::format("no control is named \"{}\"", path)};
    out.push_back(*control);
    return std::nullopt;
}

}  // namespace

// messageName_ is built from name_ because the parameter is moved from; name_ must therefore be
// declared before it. "Jump" gives "OnJump".
InputAction::InputAction(std::string name, InputActionType type, InputControlType controlType,
                         InputActionMap* map)
    : name_(std::move(name)),
      messageName_("On" + name_),
      type_(type),
      controlType_(controlType),
      map_(map) {}

InputAction::~InputAction() {
    if (enabled_) InputSystem::RemoveEnabled(*this);
}

// Both lists grow only once all checks have passed, so a refused binding leaves the action
// unchanged, and bindings_ and resolved_ keep matching indexes, which ApplyBindingMask relies on.
std::optional<InputBindingProblem> InputAction::AddBinding(InputBinding binding) {
    Resolved resolved;
    const bool wantsVector = isVector();
    if (!binding.composite.empty()) {
        if (binding.composite != "2DVector")
            return InputBindingProblem{
                "composite", fmt::format("unknown composite \"{}\" (2DVector)", binding.composite)};
        if (!wantsVector)
            return InputBindingProblem{"composite",
                                       "a 2DVector composite gives a Vector2, and the action "
                                       "reads a float"};
        resolved.composite = true;
        // Read takes the controls by position, so the order up, down, left, right is fixed.
        for (const auto& [member, path] :
             {std::pair<std::string_view, const std::string&>{"up", binding.up},
              {"down", binding.down},
              {"left", binding.left},
              {"right", binding.right}}) {
            if (auto problem = Resolve(member, path, resolved.controls)) return problem;
            if (!resolved.controls.back().isButton())
                return InputBindingProblem{std::string(member),
                                           fmt::format("\"{}\" is not a button", path)};
        }
    } else {
        if (auto problem = Resolve("path", binding.path, resolved.controls)) return problem;
        const bool givesVector = resolved.controls.front().isVector();
        if (givesVector != wantsVector)
            return InputBindingProblem{
                "path",
                fmt::format("\"{}\" gives a {}, and the action reads a {}", binding.path,
                            givesVector ? "Vector2" : "float", wantsVector ? "Vector2" : "float")};
    }
    resolved.active = Applies(binding, mask_);
    bindings_.push_back(std::move(binding));
    resolved_.push_back(std::move(resolved));
    return std::nullopt;
}

void InputAction::ApplyBindingMask(std::string_view group) {
    mask_ = group;
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        resolved_[i].active = Applies(bindings_[i], mask_);
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    ++generation_;
    phase_ = InputActionPhase::Waiting;
    // Starting from zero makes a control already held at this point count as a new press at the
    // next Sample.
    value_ = Vector2::zero;
    pressed_ = false;
    InputSystem::AddEnabled(*this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    const bool inProgress =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    ++generation_;
    InputSystem::RemoveEnabled(*this);
    value_ = Vector2::zero;
    pressed_ = false;
    phase_ = InputActionPhase::Disabled;
    if (!inProgress) return;
    // A listener may destroy the action, so members are touched after Invoke only if this
    // reference still holds.
    Ref<Object> self(this);
    const uint64_t generation = generation_;
    CallbackContext context(*this, InputActionPhase::Canceled);
    canceled.Invoke(context);
    // Re-enabled by a listener: that enable stands.
    if (self && generation == generation_) phase_ = InputActionPhase::Disabled;
}

void InputAction::DisableWithoutCallbacks() {
    enabled_ = false;
    // A Raise under way sees the new generation and stops its Step.
    ++generation_;
    value_ = Vector2::zero;
    pressed_ = false;
    phase_ = InputActionPhase::Disabled;
}

// A frame number needs no clearing, and still answers true when the press was released within the
// same frame.
bool InputAction::WasPressedThisFrame() const {
    return enabled_ && pressedFrame_ == Time::frameCount();
}

void InputAction::Read(const DeviceState& devices, bool withTaps, Reading& reading) const {
    reading = {};
    const bool vector = isVector();
    // Below any actuation, so the first active binding sets the value even at rest; on a tie the
    // earlier binding stays, since the comparison is strict.
    float best = -1.0f;
    InputControl::Sample sample;
    for (const Resolved& binding : resolved_) {
        if (!binding.active) continue;
        Vector2 value;
        if (binding.composite) {
            float parts[4];
            for (std::size_t i = 0; i < 4; ++i) {
                binding.controls[i].Read(devices, withTaps, sample);
                parts[i] = sample.value.x;
                reading.changed = reading.changed || sample.changed;
                reading.tapped = reading.tapped || sample.tapped;
            }
            // The parts are buttons, so a diagonal is the only vector to shorten.
            value = Vector2(parts[3] - parts[2], parts[0] - parts[1]);
            // Up and right held give (1, 1) and are scaled; up and down together cancel to 0.
            if (value.x != 0.0f && value.y != 0.0f) value *= kHalfSqrt2;
        } else {
            binding.controls.front().Read(devices, withTaps, sample);
            value = sample.value;
            reading.changed = reading.changed || sample.changed;
            reading.tapped = reading.tapped || sample.tapped;
        }
        const float actuation = Actuation(value, vector);
        if (actuation > best) {
            best = actuation;
            reading.value = value;
        }
    }
}

void InputAction::Sample(const DeviceState& devices) {
    if (!enabled_) return;
    Reading now;
    Read(devices, false, now);
    // A press within the frame is played through first, so that it is not lost.
    if (now.tapped) {
        Reading withTaps;
        Read(devices, true, withTaps);
        if (!Step(withTaps.value, true)) return;
    }
    // For a button tapped and released within the frame, this is the return to 0, which raises
    // canceled after the started and performed of the step above.
    Step(now.value, now.changed);
}

// False means that a listener destroyed, disabled or re-enabled the action; the caller must then
// return without touching a member.
bool InputAction::Raise(Callback& callback, InputActionPhase phase) {
    phase_ = phase;
    Ref<Object> self(this);
    const uint64_t generation = generation_;
    CallbackContext context(*this, phase);
    callback.Invoke(context);
    return self && generation == generation_;
}

bool InputAction::Step(Vector2 value, bool changed) {
    const Vector2 previous = value_;
    const bool wasPressed = pressed_;
    value_ = value;
    pressed_ = IsInputValuePressed(value, isVector());
    if (pressed_ && !wasPressed) pressedFrame_ = Time::frameCount();

    switch (type_) {
        case InputActionType::Button:
            if (pressed_ && !wasPressed)
                return Raise(started, InputActionPhase::Started) &&
                       Raise(performed, InputActionPhase::Performed);
            if (!pressed_ && wasPressed) {
                if (!Raise(canceled, InputActionPhase::Canceled)) return false;
                // Only after canceled, and only under the same enable, so a listener's Disable is
                // not overwritten with Waiting.
                phase_ = InputActionPhase::Waiting;
            }
            return true;
        // The values 0, 0.3, 0.7, 0 raise started and performed, then performed, then canceled.
        case InputActionType::Value:
            if (Same(value, previous)) return true;
            if (IsZero(previous))
                return Raise(started, InputActionPhase::Started) &&
                       Raise(performed, InputActionPhase::Performed);
            if (!IsZero(value)) return Raise(performed, InputActionPhase::Performed);
            if (!Raise(canceled, InputActionPhase::Canceled)) return false;
            phase_ = InputActionPhase::Waiting;
            return true;
        case InputActionType::PassThrough:
            // A reported change performs even when the value is the same. The phase stays
            // Performed, so a later Disable raises canceled.
            if (!changed && Same(value, previous)) return true;
            return Raise(performed, InputActionPhase::Performed);
    }
    return true;
}

}  // namespace engine
