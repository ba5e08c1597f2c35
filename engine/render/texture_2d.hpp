#pragma once
// A picture a material or a sprite draws with: a named asset of RGBA pixels,
// the first row at the bottom, so texture coordinates run right (u) and up
// (v) from the lower left. Like a mesh, the front end reads it the first time
// it is drawn and again after MarkChanged.

#include <cstdint>
#include <filesystem>
#include <memory>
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

    // A PNG of the content folder. Null, with the file and what is wrong with
    // it logged, when it cannot be read.
    static std::unique_ptr<Texture2D> Load(const std::filesystem::path& relativePath,
                                           std::string textureName);
    // The same for a file found by other means.
    static std::unique_ptr<Texture2D> LoadFile(const std::filesystem::path& path,
                                               std::string textureName);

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
