#pragma once
// What an input source reports: one thing a device did. Sources queue these
// as they happen; the input step applies them in order once a frame, so the
// state a frame sees (and its "this frame" edges) is exact whatever the
// source. Positions are screen pixels from the lower left, as the UI uses.

#include <array>
#include <cstdint>

#include "engine/input/key_code.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

enum class InputDevice : uint8_t { Keyboard, Mouse, Touchscreen };

enum class InputEventType : uint8_t {
    // A key or a mouse button: `key`.
    KeyDown,
    KeyUp,
    // The mouse pointer is now at `position`.
    PointerMove,
    // The system cursor is at `position`. The first one since the devices were
    // cleared places the pointer there instead of moving it: where the cursor
    // sat when a window opened is no movement (the view would jump).
    CursorAt,
    // The wheel turned by `delta` notches (y up, x sideways).
    Scroll,
    // A finger `touchId` at `position`.
    TouchDown,
    TouchMove,
    TouchUp,
    // One character typed, `text` holding its UTF-8 bytes.
    Text,
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int touchId = 0;
    Vector2 position = Vector2::zero;
    Vector2 delta = Vector2::zero;
    std::array<char, 4> text{};
    uint8_t textLength = 0;

    static InputEvent Key(KeyCode key, bool down) {
        return {.type = down ? InputEventType::KeyDown : InputEventType::KeyUp, .key = key};
    }
    static InputEvent PointerMove(Vector2 position) {
        return {.type = InputEventType::PointerMove, .position = position};
    }
    static InputEvent CursorAt(Vector2 position) {
        return {.type = InputEventType::CursorAt, .position = position};
    }
    static InputEvent Scroll(Vector2 notches) {
        return {.type = InputEventType::Scroll, .delta = notches};
    }
    static InputEvent Touch(InputEventType type, int touchId, Vector2 position) {
        return {.type = type, .touchId = touchId, .position = position};
    }

    // The device that produced it, for control-scheme switching.
    InputDevice device() const {
        switch (type) {
            case InputEventType::KeyDown:
            case InputEventType::KeyUp:
                return IsMouseButton(key) ? InputDevice::Mouse : InputDevice::Keyboard;
            case InputEventType::PointerMove:
            case InputEventType::CursorAt:
            case InputEventType::Scroll:
                return InputDevice::Mouse;
            case InputEventType::TouchDown:
            case InputEventType::TouchMove:
            case InputEventType::TouchUp:
                return InputDevice::Touchscreen;
            case InputEventType::Text:
                break;
        }
        return InputDevice::Keyboard;
    }
};

}  // namespace engine
