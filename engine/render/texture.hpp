#pragma once
// A picture in memory: 8-bit RGBA pixels, row by row from the top. Sprites
// cut their pictures out of one and a font keeps its glyphs in one. The front
// end uploads the pixels as they are stored, so texture coordinates run right
// (u) and down (v) from the upper left corner, and uploads them again when
// the version moves on.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/math/color32.hpp"

namespace engine {

class Texture : public Asset {
public:
    // Transparent black; a side below 0 counts as 0.
    Texture(std::string textureName, int width, int height);

    // A PNG of the content folder. Null, with the file and what is wrong with
    // it logged, when it cannot be read.
    static std::unique_ptr<Texture> Load(const std::filesystem::path& relativePath,
                                         std::string textureName);
    // The same for a file found by other means.
    static std::unique_ptr<Texture> LoadFile(const std::filesystem::path& path,
                                             std::string textureName);

    int width() const { return width_; }
    int height() const { return height_; }
    // width x height pixels, the top row first.
    std::span<const Color32> pixels() const { return pixels_; }
    // For writing; call MarkChanged when done.
    std::span<Color32> pixels() { return pixels_; }

    // Grows or shrinks the picture; the pixels kept stay where they were and
    // new ones are transparent. Moves the version on.
    void Resize(int width, int height);
    // Moves on whenever the pixels change.
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    uint32_t version_ = 1;
};

}  // namespace engine
