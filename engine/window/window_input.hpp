#pragma once
// The window's keyboard, mouse and touch as an input source: the window
// hands each of its device events here as it handles them, and the input
// step takes them in the order they came. Positions become screen pixels
// from the lower left, in the drawable's pixels. While the cursor is locked
// the mouse reports its movement by itself, so a locked view still turns.
//
// Registered as an input source for exactly its life, which is its window's.
// The list of waiting events is kept, so a steady frame allocates nothing.

#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/input_source.hpp"
#include "engine/math/vector2.hpp"

union SDL_Event;

namespace engine {

class WindowInput final : public InputSource {
public:
    // How window points map to drawable pixels, from the lower left.
    struct Scale {
        float x = 1;
        float y = 1;
        float drawableHeight = 0;
    };

    // Translates one window event; events of other kinds are ignored.
    void Handle(const SDL_Event& event, Scale scale);
    void Poll(InputEventQueue& queue) override;

private:
    std::vector<InputEvent> waiting_;
    // Where a locked mouse has moved to, as the input state sees it.
    Vector2 lockedPosition_ = Vector2::zero;
};

// Our key for a window system key; None for keys the game has no name for.
KeyCode KeyFromWindowSystem(int sym);
// The window system's key for ours (the first where several map to it); 0 for none.
int WindowSystemKey(KeyCode key);

}  // namespace engine
