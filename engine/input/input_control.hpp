#pragma once
// Engine-internal: one control of a device as a binding path names it, such
// as "<Keyboard>/w", "<Mouse>/leftButton", "<Mouse>/delta", "<Mouse>/scroll/y"
// or "<Touchscreen>/primaryTouch/position". Paths are resolved once, when a
// binding is added, so that reading a control each frame is a plain load.
//
// Names are matched without regard to case. Keyboard keys: "a".."z",
// "0".."9", "space", "enter", "escape", "tab", "backspace", "delete",
// "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift",
// "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt", "f1".."f12".
// Mouse: "leftButton", "rightButton", "middleButton", "backButton",
// "forwardButton", "position", "delta", "scroll". Touchscreen (the primary
// touch): "primaryTouch/press", "primaryTouch/position", "primaryTouch/delta",
// or "press", "position", "delta" for short. A vector control takes "/x" or
// "/y" to read one axis.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/device_state.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class InputControl {
public:
    struct Sample {
        // A button reads 0 or 1 in x; an axis reads in x; a vector in both.
        Vector2 value = Vector2::zero;
        // Something happened to it this frame (a press, a release, a movement).
        bool changed = false;
        // Pressed and released again within this frame.
        bool tapped = false;
    };

    static std::optional<InputControl> Parse(std::string_view path);

    // A whole position, delta or scroll, rather than a button or one axis.
    bool isVector() const {
        return axis_ == Axis::Both && kind_ != Kind::Key && kind_ != Kind::TouchPress;
    }
    // Only a button can be pressed and released inside a frame.
    bool isButton() const { return kind_ == Kind::Key || kind_ == Kind::TouchPress; }

    // With taps, a button pressed and released within the frame reads as
    // pressed. Inline and filled in place: the step reads every bound control
    // each frame, and a call with a sample handed back cost more than the read.
    void Read(const DeviceState& devices, bool withTaps, Sample& out) const;

private:
    enum class Kind : uint8_t {
        Key,
        MousePosition,
        MouseDelta,
        MouseScroll,
        TouchPress,
        TouchPosition,
        TouchDelta
    };
    enum class Axis : uint8_t { Both, X, Y };

    InputControl(Kind kind, KeyCode key, Axis axis) : kind_(kind), key_(key), axis_(axis) {}

    Kind kind_;
    KeyCode key_;
    Axis axis_;
};

inline void InputControl::Read(const DeviceState& devices, bool withTaps, Sample& out) const {
    const auto button = [&](const ButtonState& state) {
        out.tapped = state.down && !state.held;
        out.changed = state.down || state.up;
        out.value = {state.held || (withTaps && out.tapped) ? 1.0f : 0.0f, 0.0f};
    };
    out.tapped = false;
    switch (kind_) {
        case Kind::Key:
            return button(devices.key(key_));
        case Kind::TouchPress:
            return button(devices.primaryPress());
        case Kind::MousePosition:
            out.value = devices.mousePosition();
            out.changed = devices.mouseMoved();
            break;
        case Kind::MouseDelta:
            out.value = devices.mouseDelta();
            out.changed = devices.mouseMoved();
            break;
        case Kind::MouseScroll:
            out.value = devices.scroll();
            out.changed = devices.scrolled();
            break;
        case Kind::TouchPosition:
            out.value = devices.primaryPosition();
            out.changed = devices.primaryMoved();
            break;
        case Kind::TouchDelta:
            out.value = devices.primaryDelta();
            out.changed = devices.primaryMoved();
            break;
    }
    if (axis_ == Axis::X) out.value = {out.value.x, 0.0f};
    if (axis_ == Axis::Y) out.value = {out.value.y, 0.0f};
}

}  // namespace engine
