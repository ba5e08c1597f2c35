/*
 * Translates SDL events into the engine's input events and keeps them until the input step asks.
 * Handle appends to waiting_ as the window drains its queue, and Poll moves the whole list on in
 * the same order and empties it. Two tables map keys in both directions, so posted keys and real
 * ones agree. Positions are scaled to drawable pixels and flipped to count from the bottom, and
 * lockedPosition_ carries the pointer on while the mouse is in relative mode.
 */
#include "engine/window/window_input.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/ui/cursor.hpp"

namespace engine {

namespace {

// One UTF-8 character's length from its first byte; 0 for a byte that continues one.
int CharacterLength(unsigned char first) {
    // The high bits of the first byte tell the length: 0xC3 masked with 0xE0 gives 0xC0, so 2
    // bytes, while 0xA9 matches no pattern and gives 0.
    if (first < 0x80) return 1;
    if ((first & 0xE0) == 0xC0) return 2;
    if ((first & 0xF0) == 0xE0) return 3;
    if ((first & 0xF8) == 0xF0) return 4;
    return 0;
}

// SDL numbers its buttons from 1: left, middle, right, then the side ones.
int MouseButton(Uint8 button) {
    // Right and middle change places against SDL's order: 2 (middle) becomes 2 and 3 (right)
    // becomes 1. Side buttons just shift down, so 4 becomes 3.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return button - 1;
    }
}

// The keys named one by one; letters, digits and function keys run in order.
struct NamedKey {
    SDL_Keycode sym;
    KeyCode key;
};
// Both lookups take the first match. Return therefore stands before the keypad's Enter: both keys
// read as Return, and Return maps back to the main key.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
};

struct KeyRange {
    SDL_Keycode firstSym;
    SDL_Keycode lastSym;
    KeyCode first;
};
// A range holds only if both sides count upwards without gaps, since keys are mapped by their
// distance from the first. A change to the order of KeyCode within a range would mistranslate keys
// silently.
constexpr KeyRange kKeyRanges[] = {
    {SDLK_a, SDLK_z, KeyCode::A},
    {SDLK_0, SDLK_9, KeyCode::Alpha0},
    {SDLK_F1, SDLK_F12, KeyCode::F1},
};

}  // namespace

// The C key lies 2 after SDLK_a, so it becomes the KeyCode 2 after A.
KeyCode KeyFromWindowSystem(int sym) {
    for (const KeyRange& range : kKeyRanges) {
        if (sym >= range.firstSym && sym <= range.lastSym)
            return static_cast<KeyCode>(static_cast<int>(range.first) + (sym - range.firstSym));
    }
    for (const NamedKey& named : kNamedKeys)
        if (named.sym == sym) return named.key;
    return KeyCode::None;
}

// The reverse of KeyFromWindowSystem, with the range's length taken from the SDL side: 26 codes
// from A on count as letters.
int WindowSystemKey(KeyCode key) {
    const int code = static_cast<int>(key);
    for (const KeyRange& range : kKeyRanges) {
        const int first = static_cast<int>(range.first);
        if (code >= first && code <= first + (range.lastSym - range.firstSym))
            return range.firstSym + (code - first);
    }
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.sym;
    return SDLK_UNKNOWN;
}

void WindowInput::Handle(const SDL_Event& event, Scale scale) {
    // SDL's y grows downwards, so it is scaled first and then taken from the height: with a scale
    // of 2 and a drawable 1440 high, y 100 becomes 1240.
    const auto point = [&](float x, float y) {
        return Vector2(x * scale.x, scale.drawableHeight - y * scale.y);
    };

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats as text, not as presses.
            if (event.key.repeat != 0) return;
            const KeyCode key = KeyFromWindowSystem(event.key.keysym.sym);
            if (key != KeyCode::None)
                waiting_.push_back(InputEvent::Key(key, event.type == SDL_KEYDOWN));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const KeyCode key = MouseButtonKey(MouseButton(event.button.button));
            // Leaving before the position is queued means a button without a key does not move the
            // cursor either.
            if (key == KeyCode::None) return;
            // The position goes ahead of the press or release, so the button acts where it was
            // clicked even if no motion event came before. A locked cursor skips this, as its
            // position comes from summed movement.
            if (Cursor::lockState() != CursorLockMode::Locked)
                waiting_.push_back(InputEvent::CursorAt(
                    point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            waiting_.push_back(InputEvent::Key(key, event.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_MOUSEMOTION:
            if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
                // Relative motion is added up into a position that may leave the window. Moving up
                // 5 points at scale 2 arrives as yrel -5 and adds 10 to y.
                lockedPosition_ += Vector2(static_cast<float>(event.motion.xrel) * scale.x,
                                           -static_cast<float>(event.motion.yrel) * scale.y);
                waiting_.push_back(InputEvent::PointerMove(lockedPosition_));
            } else {
                // Remembering the free pointer's position lets a later lock carry on from there
                // without a jump.
                lockedPosition_ =
                    point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                waiting_.push_back(InputEvent::CursorAt(lockedPosition_));
            }
            return;
        case SDL_MOUSEWHEEL:
            // Wheel values are steps and not positions, so they are neither scaled nor flipped.
            waiting_.push_back(InputEvent::Scroll(
                {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}));
            return;
        case SDL_TEXTINPUT: {
            const char* text = event.text.text;
            const std::size_t length = std::strlen(text);
            for (std::size_t at = 0; at < length;) {
                // Each character becomes its own event: the bytes C3 A9 21 give one text of 2
                // bytes and one of 1.
                const int size = CharacterLength(static_cast<unsigned char>(text[at]));
                // A stray continuation byte has size 0 and would never advance the loop; a
                // character cut off at the end would copy past the text. Either one drops the
                // rest, while characters already queued stay.
                if (size == 0 || at + static_cast<std::size_t>(size) > length) break;
                InputEvent typed{.type = InputEventType::Text};
                std::memcpy(typed.text.data(), text + at, static_cast<std::size_t>(size));
                typed.textLength = static_cast<uint8_t>(size);
                waiting_.push_back(typed);
                at += static_cast<std::size_t>(size);
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers come in 0..1 of the window, from the upper left.
            const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                        : event.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                                     : InputEventType::TouchMove;
            // The fractions become window points first, so that point can treat them like mouse
            // positions: 0.5 of a width of 1280 is 640, which a scale of 2 makes pixel 1280.
            int w = 0;
            int h = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
                SDL_GetWindowSize(window, &w, &h);
            waiting_.push_back(InputEvent::Touch(type, static_cast<int>(event.tfinger.fingerId),
                                                 point(event.tfinger.x * static_cast<float>(w),
                                                       event.tfinger.y * static_cast<float>(h))));
            return;
        }
        default:
            return;
    }
}

// Emptying the list after the copy keeps an event from being delivered twice.
void WindowInput::Poll(InputEventQueue& queue) {
    for (const InputEvent& event : waiting_) queue.Push(event);
    waiting_.clear();
}

}  // namespace engine
