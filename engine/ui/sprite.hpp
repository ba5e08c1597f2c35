#pragma once
// A picture for the UI: a named asset with its area in its texture, in
// pixels, and how many of those pixels make one world unit.

#include <string>
#include <utility>

#include "engine/assets/asset.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::string spriteName, Vector2 size, float unitPixels = 100.0f)
        : Asset(std::move(spriteName)), rect(Vector2::zero, size), pixelsPerUnit(unitPixels) {}

    Rect rect;
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine
