#pragma once
// One finger on the touchscreen, as the last input step saw it.

#include "engine/math/vector2.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    // Screen pixels from the lower left.
    Vector2 position = Vector2::zero;
    // Movement during this frame.
    Vector2 deltaPosition = Vector2::zero;
    // A touch that begins and ends within one frame is seen once, as Ended.
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
