#pragma once
// A picture a material draws with: a named asset of RGBA pixels, the first
// row at the bottom. Like a mesh, the front end reads it the first time it is
// drawn and again after MarkChanged.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/math/color32.hpp"

namespace engine {

class Texture2D : public Asset {
public:
    Texture2D() = default;
    // Every pixel starts as the colour given.
    Texture2D(std::string textureName, int textureWidth, int textureHeight,
              Color32 fill = Color32(255, 255, 255, 255))
        : Asset(std::move(textureName)),
          width(textureWidth),
          height(textureHeight),
          pixels(static_cast<std::size_t>(
                     textureWidth > 0 && textureHeight > 0 ? textureWidth * textureHeight : 0),
                 fill) {}

    int width = 0;
    int height = 0;
    // width * height of them, row by row; a texture whose count differs is not drawn.
    std::vector<Color32> pixels;

    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

private:
    uint64_t revision_ = 0;
};

}  // namespace engine
