#pragma once
// A picture for the UI: a named asset cut from a texture (several sprites can
// share one atlas), with the nine-slice borders that keep its edges unstretched
// and how many of its pixels make one world unit. A sprite without a texture
// stands in for art that has not arrived; it still has a size.

#include <string>
#include <utility>

#include "engine/assets/asset.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector4.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/texture_2d.hpp"

namespace engine {

class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::string spriteName, Vector2 size, float unitPixels = 100.0f)
        : Asset(std::move(spriteName)), rect(Vector2::zero, size), pixelsPerUnit(unitPixels) {}
    Sprite(std::string spriteName, Texture2D& source, Rect area, Vector4 borders = Vector4::zero,
           Vector2 pivotFraction = {0.5f, 0.5f}, float unitPixels = 100.0f)
        : Asset(std::move(spriteName)),
          texture(&source),
          rect(area),
          border(borders),
          pivot(pivotFraction),
          pixelsPerUnit(unitPixels) {}

    Ref<Texture2D> texture;
    // The sprite's area in its texture, in pixels from the texture's lower left.
    Rect rect;
    // Nine-slice borders in pixels, inside the rect: x left, y bottom, z right, w top.
    Vector4 border;
    // The sprite's own origin, as a fraction of its rect from the lower left.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The rect as texture coordinates (fractions of the texture from its lower
    // left); the unit square without a texture.
    Rect UvRect() const;
    // The same for the part inside the borders.
    Rect InnerUvRect() const;
};

}  // namespace engine
