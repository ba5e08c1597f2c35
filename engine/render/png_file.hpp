#pragma once
// Reading PNG files through libpng, whatever their colour type and depth, as
// 8-bit RGBA rows from the bottom, as textures hold them. The only file of the
// engine that includes libpng.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/color32.hpp"

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// A side longer than this is refused: a damaged or hostile header must not
// make us allocate gigabytes.
inline constexpr int kMaxPngSide = 16384;

// False, with `error` saying why, when the file is missing, is not a PNG, is
// damaged or too large.
bool ReadPng(const std::filesystem::path& path, PngImage& image, std::string& error);

}  // namespace engine
