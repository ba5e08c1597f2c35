#include "engine/window/window_input.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/ui/cursor.hpp"

namespace engine {

namespace {

// One UTF-8 character's length from its first byte; 0 for a byte that continues one.
int CharacterLength(unsigned char first) {
    if (first < 0x80) return 1;
    if ((first & 0xE0) == 0xC0) return 2;
    if ((first & 0xF0) == 0xE0) return 3;
    if ((first & 0xF8) == 0xF0) return 4;
    return 0;
}

// SDL numbers its buttons from 1: left, middle, right, then the side ones.
int MouseButton(Uint8 button) {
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

}  // namespace

KeyCode KeyFromWindowSystem(int sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

void WindowInput::Handle(const SDL_Event& event, Scale scale) {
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
            if (key == KeyCode::None) return;
            if (Cursor::lockState() != CursorLockMode::Locked)
                waiting_.push_back(InputEvent::PointerMove(
                    point(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            waiting_.push_back(InputEvent::Key(key, event.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_MOUSEMOTION:
            if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
                lockedPosition_ += Vector2(static_cast<float>(event.motion.xrel) * scale.x,
                                           -static_cast<float>(event.motion.yrel) * scale.y);
                waiting_.push_back(InputEvent::PointerMove(lockedPosition_));
            } else {
                lockedPosition_ =
                    point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                waiting_.push_back(InputEvent::PointerMove(lockedPosition_));
            }
            return;
        case SDL_MOUSEWHEEL:
            waiting_.push_back(InputEvent::Scroll(
                {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}));
            return;
        case SDL_TEXTINPUT: {
            const char* text = event.text.text;
            const std::size_t length = std::strlen(text);
            for (std::size_t at = 0; at < length;) {
                const int size = CharacterLength(static_cast<unsigned char>(text[at]));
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

void WindowInput::Poll(InputEventQueue& queue) {
    for (const InputEvent& event : waiting_) queue.Push(event);
    waiting_.clear();
}

}  // namespace engine
