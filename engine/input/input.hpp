#pragma once
// Direct device state for game code that asks about keys and the pointer
// itself rather than through actions: held keys, the keys that went down or
// came up during this frame, the pointer, the wheel, the touches and this
// frame's typing. Everything answers the last input step, so the "this frame"
// queries hold for the whole frame in which the change was sampled. The
// cursor's lock and visibility are on Cursor (engine/ui/cursor.hpp).

#include <span>
#include <string_view>

#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Button 0 is the left (and the primary touch), 1 the right, 2 the
    // middle, up to 6. Another number logs an error and answers false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Screen pixels from the lower left.
    static Vector2 mousePosition();
    // Wheel notches this frame, 1.0 per notch; y is the usual wheel.
    static Vector2 mouseScrollDelta();

    // The fingers down this frame, and those lifted during it, in the order they went down.
    static std::span<const Touch> touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    // A touch of touches(); an index outside it logs an error and answers a default Touch.
    static Touch GetTouch(int index);

    // The characters typed this frame, as UTF-8.
    static std::string_view inputString();
};

}  // namespace engine
