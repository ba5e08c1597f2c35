#pragma once
// Screen-space questions about rect transforms, for raycasts and for game
// code that places things under the pointer. Screen points are pixels from
// the lower left; under an overlay canvas they are world x and y too.

#include <optional>

#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    // Where the point falls on the rect's plane, in its local space; nothing
    // when the plane is seen edge on.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The rect, in local space, with its corners moved to the nearest whole
    // screen pixels. Without a canvas, or with a canvas of zero scale, the rect as it is.
    static Rect PixelAdjustRect(const RectTransform& rect, const Canvas* canvas);
};

}  // namespace engine
