#pragma once
// Base of everything the UI draws. Only an active, enabled graphic that is a
// raycast target can be hit by the pointer. The front end asks each graphic
// for its quads and the one texture they are drawn with.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/ui/ui_quad.hpp"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;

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

    // Appends what the graphic draws. The base class draws its rect in its colour.
    virtual void PopulateQuads(std::vector<UiQuad>& out);
    // What the quads sample; null draws them in plain colour.
    virtual Texture2D* mainTexture() const { return nullptr; }
};

}  // namespace engine
