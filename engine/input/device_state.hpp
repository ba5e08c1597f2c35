#pragma once
// Engine-internal: the state of the keyboard, the mouse and the touchscreen
// as of the last input step, with what changed during it. The input step
// starts a frame with BeginFrame and then applies the frame's events in order.
//
// The primary touch (the one that began while no finger was down) also acts
// as mouse button 0 at its position, so that a phone's taps answer the mouse
// queries and reach the UI as pointer 0.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/input_event.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

struct ButtonState {
    bool held = false;
    // Went down / came up during this frame (both, for a press shorter than a frame).
    bool down = false;
    bool up = false;
};

// What an event means for the UI's pointer.
struct PointerChange {
    enum class Kind : uint8_t { None, Move, Down, Up };
    Kind kind = Kind::None;
    Vector2 position = Vector2::zero;
    int button = 0;
    // Touches reach the UI whatever the cursor's lock.
    bool fromTouch = false;
};

class DeviceState {
public:
    static constexpr int kMaxTouches = 10;

    DeviceState();

    // Edges cleared, per-frame deltas back to zero, ended touches dropped.
    void BeginFrame();
    PointerChange Apply(const InputEvent& event);
    // Everything back to rest, as at start-up.
    void Clear();

    const ButtonState& key(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    bool mouseMoved() const { return mouseMoved_; }
    Vector2 scroll() const { return scroll_; }
    bool scrolled() const { return scrolled_; }
    std::span<const Touch> touches() const {
        return {touches_.data(), static_cast<std::size_t>(touchCount_)};
    }
    const ButtonState& primaryPress() const { return primaryPress_; }
    Vector2 primaryPosition() const { return primaryPosition_; }
    Vector2 primaryDelta() const { return primaryDelta_; }
    bool primaryMoved() const { return primaryMoved_; }
    std::string_view text() const { return text_; }
    // Whether the device sent anything this frame.
    bool used(InputDevice device) const { return (used_ & Bit(device)) != 0; }

private:
    static constexpr unsigned Bit(InputDevice device) {
        return 1u << static_cast<unsigned>(device);
    }

    static bool Press(ButtonState& state);
    static bool Release(ButtonState& state);
    PointerChange Key(KeyCode key, bool down);
    PointerChange TouchDown(int id, Vector2 position);
    PointerChange TouchMove(int id, Vector2 position);
    PointerChange TouchUp(int id);
    Touch* FindDown(int id);

    std::array<ButtonState, kKeyCodeCount> keys_{};
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    bool mouseMoved_ = false;
    bool mousePlaced_ = false;
    Vector2 scroll_;
    bool scrolled_ = false;
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    // The finger of the primary touch, -1 when none is down.
    int primaryId_ = -1;
    ButtonState primaryPress_;
    Vector2 primaryPosition_;
    Vector2 primaryDelta_;
    bool primaryMoved_ = false;
    std::string text_;
    unsigned used_ = 0;
};

}  // namespace engine
