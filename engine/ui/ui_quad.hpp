#pragma once
// What a UI graphic hands the front end to draw: quads in the graphic's local
// space (its rect's pivot at the origin, y up), each corner with a texture
// coordinate (u right, v up from the texture's lower left) and a colour.
// A quad is drawn as the triangles (0, 1, 2) and (2, 3, 0); a triangle repeats
// its last corner.

#include <array>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

struct UiQuad {
    struct Corner {
        Vector2 position;
        Vector2 uv;
        Color color;
    };
    // For a rectangle: lower left, upper left, upper right, lower right.
    std::array<Corner, 4> corners;
};

}  // namespace engine
