/*
 * Answers game code's device queries by reading the DeviceState that InputSystem holds; no device
 * state is kept here. Key and mouse-button queries share KeyState, which gives a resting state for
 * keys outside the table.
 */
#include "engine/input/input.hpp"

#include <fmt/format.h>

#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {

const ButtonState& KeyState(KeyCode key) {
    static const ButtonState none;
    // DeviceState::key indexes its array without a check, so None and out-of-range codes must stop
    // here.
    if (key == KeyCode::None || static_cast<std::size_t>(key) >= kKeyCodeCount) return none;
    return InputSystem::devices().key(key);
}

// A number without a key is logged, then passes on as KeyCode::None and reads as not held, down or
// up.
const ButtonState& MouseButtonState(int button) {
    const KeyCode key = MouseButtonKey(button);
    if (key == KeyCode::None)
        Log::Error(
            fmt::format("There is no mouse button {} (0 to {})", button, kMouseButtonCount - 1));
    return KeyState(key);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return KeyState(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyState(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyState(key).up;
}

bool Input::GetMouseButton(int button) {
    return MouseButtonState(button).held;
}
bool Input::GetMouseButtonDown(int button) {
    return MouseButtonState(button).down;
}
bool Input::GetMouseButtonUp(int button) {
    return MouseButtonState(button).up;
}

Vector2 Input::mousePosition() {
    return InputSystem::devices().mousePosition();
}

Vector2 Input::mouseScrollDelta() {
    return InputSystem::devices().scroll();
}

std::span<const Touch> Input::touches() {
    return InputSystem::devices().touches();
}

// The touch is copied out, so it stays as it was when the next input step rewrites the list.
Touch Input::GetTouch(int index) {
    const std::span<const Touch> all = touches();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) {
        Log::Error(fmt::format("There is no touch {} ({} touches this frame)", index, all.size()));
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

std::string_view Input::inputString() {
    return InputSystem::devices().text();
}

}  // namespace engine
