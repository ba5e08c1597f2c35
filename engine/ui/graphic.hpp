#pragma once
// Base of everything the UI draws. Only an active, enabled graphic that is a
// raycast target can be hit by the pointer.

#include "engine/math/color.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    // False keeps the graphic out of a Mask's drawing clip (the pointer is clipped all the same).
    bool maskable = true;

    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The nearest canvas at or above the object; null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace engine
