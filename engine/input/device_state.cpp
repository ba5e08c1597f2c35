/*
 * Folds input events into key, mouse and touch state that stays readable for the frame. BeginFrame
 * clears the previous frame's edges and deltas but keeps what is held, then Apply dispatches each
 * event and answers with the pointer change it means for the UI, or one of kind None. The touch
 * handlers also drive the Mouse0 key and the mouse position for the primary touch, so both sets of
 * state must change together.
 */
#include "engine/input/device_state.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/log.hpp"

namespace engine {

namespace {
// Enough for a frame's typing, so that typing allocates nothing.
constexpr std::size_t kTextCapacity = 64;
}  // namespace

DeviceState::DeviceState() {
    text_.reserve(kTextCapacity);
}

void DeviceState::BeginFrame() {
    for (ButtonState& state : keys_) state.down = state.up = false;
    primaryPress_.down = primaryPress_.up = false;
    mouseDelta_ = Vector2::zero;
    mouseMoved_ = false;
    scroll_ = Vector2::zero;
    scrolled_ = false;
    primaryDelta_ = Vector2::zero;
    primaryMoved_ = false;
    text_.clear();
    used_ = 0;
    int kept = 0;
    // Compacts the array in place, keeping the order of the fingers still down: a lifted finger at
    // index 0 and a held one at 1 leave the held one at 0. kept never passes i, so no unread entry
    // is overwritten.
    for (int i = 0; i < touchCount_; ++i) {
        Touch touch = touches_[static_cast<std::size_t>(i)];
        if (touch.phase == TouchPhase::Ended) continue;
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero;
        touches_[static_cast<std::size_t>(kept++)] = touch;
    }
    touchCount_ = kept;
}

void DeviceState::Clear() {
    keys_ = {};
    mousePosition_ = mouseDelta_ = scroll_ = Vector2::zero;
    mouseMoved_ = scrolled_ = mousePlaced_ = false;
    touchCount_ = 0;
    primaryId_ = -1;
    primaryPress_ = {};
    primaryPosition_ = primaryDelta_ = Vector2::zero;
    primaryMoved_ = false;
    text_.clear();
    used_ = 0;
}

PointerChange DeviceState::Apply(const InputEvent& event) {
    // Counted before the event is judged, so even a repeated key down marks its device as used.
    used_ |= Bit(event.device());
    switch (event.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            return Key(event.key, event.type == InputEventType::KeyDown);
        case InputEventType::CursorAt:
            // The first known position only places the cursor. Without this, the jump from zero
            // would be counted as mouse movement in mouseDelta_.
            if (!mousePlaced_) {
                mousePlaced_ = true;
                mousePosition_ = event.position;
                return {.kind = PointerChange::Kind::Move, .position = mousePosition_};
            }
            [[fallthrough]];
        case InputEventType::PointerMove: {
            mousePlaced_ = true;
            // The same point again moves nothing.
            const Vector2 delta = event.position - mousePosition_;
            if (delta.x == 0.0f && delta.y == 0.0f) return {};
            // Adds up over the frame: from x 8, events at 10 and 14 give 2 + 4 = 6.
            mouseDelta_ += delta;
            mousePosition_ = event.position;
            mouseMoved_ = true;
            return {.kind = PointerChange::Kind::Move, .position = mousePosition_};
        }
        case InputEventType::Scroll:
            scroll_ += event.delta;
            scrolled_ = true;
            return {};
        case InputEventType::TouchDown:
            return TouchDown(event.touchId, event.position);
        case InputEventType::TouchMove:
            return TouchMove(event.touchId, event.position);
        case InputEventType::TouchUp:
            return TouchUp(event.touchId);
        case InputEventType::Text:
            // At most four bytes are taken, the longest a UTF-8 character can be.
            text_.append(event.text.data(), std::min<std::size_t>(event.textLength, 4));
            return {};
    }
    return {};
}

// Answers whether the state changed. down stays set if the release follows in the same frame, so a
// short press shows both edges.
bool DeviceState::Press(ButtonState& state) {
    if (state.held) return false;
    state.held = true;
    state.down = true;
    return true;
}

bool DeviceState::Release(ButtonState& state) {
    if (!state.held) return false;
    state.held = false;
    state.up = true;
    return true;
}

PointerChange DeviceState::Key(KeyCode key, bool down) {
    if (key == KeyCode::None || static_cast<std::size_t>(key) >= kKeyCodeCount) return {};
    ButtonState& state = keys_[static_cast<std::size_t>(key)];
    // A repeated down (a key held by two sources, a window's key repeat) is no new press.
    if (!(down ? Press(state) : Release(state))) return {};
    if (!IsMouseButton(key)) return {};
    return {.kind = down ? PointerChange::Kind::Down : PointerChange::Kind::Up,
            .position = mousePosition_,
            .button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0)};
}

// Skips ended entries, so a finger id lifted and put down again in one frame gets a new entry
// beside the old one.
Touch* DeviceState::FindDown(int id) {
    for (int i = 0; i < touchCount_; ++i) {
        Touch& touch = touches_[static_cast<std::size_t>(i)];
        if (touch.fingerId == id && touch.phase != TouchPhase::Ended) return &touch;
    }
    return nullptr;
}

PointerChange DeviceState::TouchDown(int id, Vector2 position) {
    if (FindDown(id) != nullptr) {
        Log::Warning(fmt::format("Touch {} went down again while down; ignored", id));
        return {};
    }
    if (touchCount_ == kMaxTouches) {
        Log::Warning(fmt::format("Touch {} ignored: {} fingers are down already", id, kMaxTouches));
        return {};
    }
    // Checked before the new touch is added, or it would count itself and no touch could become
    // primary.
    bool anyDown = false;
    for (int i = 0; i < touchCount_; ++i)
        anyDown = anyDown || touches_[static_cast<std::size_t>(i)].phase != TouchPhase::Ended;
    touches_[static_cast<std::size_t>(touchCount_++)] = {
        .fingerId = id, .position = position, .deltaPosition = {}, .phase = TouchPhase::Began};
    if (anyDown) return {};
    primaryId_ = id;
    Press(primaryPress_);
    primaryPosition_ = position;
    mousePosition_ = position;
    Press(keys_[static_cast<std::size_t>(KeyCode::Mouse0)]);
    return {.kind = PointerChange::Kind::Down, .position = position, .fromTouch = true};
}

PointerChange DeviceState::TouchMove(int id, Vector2 position) {
    Touch* touch = FindDown(id);
    if (touch == nullptr) return {};
    const Vector2 delta = position - touch->position;
    if (delta.x == 0.0f && delta.y == 0.0f) return {};
    touch->deltaPosition += delta;
    touch->position = position;
    // A touch that lands and moves in one frame stays Began, so readers of the phase do not miss
    // its start; deltaPosition still tells the movement.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    if (id != primaryId_) return {};
    primaryDelta_ += delta;
    primaryPosition_ = position;
    primaryMoved_ = true;
    mousePosition_ = position;
    return {.kind = PointerChange::Kind::Move, .position = position, .fromTouch = true};
}

PointerChange DeviceState::TouchUp(int id) {
    Touch* touch = FindDown(id);
    if (touch == nullptr) return {};
    touch->phase = TouchPhase::Ended;
    if (id != primaryId_) return {};
    // A finger still down is not promoted: the next primary is a touch that begins once all are
    // up.
    primaryId_ = -1;
    Release(primaryPress_);
    Release(keys_[static_cast<std::size_t>(KeyCode::Mouse0)]);
    return {.kind = PointerChange::Kind::Up, .position = touch->position, .fromTouch = true};
}

}  // namespace engine
