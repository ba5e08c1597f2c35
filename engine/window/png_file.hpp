#pragma once
// Pictures as PNG files: RGBA, 8 bits a channel, rows from the bottom up as
// the graphics card reads them back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, the bottom row first.
    std::vector<uint8_t> pixels;
};

// False, with the reason in `error`, when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbaPicture& picture, std::string& error);
// False, with the reason in `error`, when the file cannot be read as a PNG.
bool ReadPng(const std::filesystem::path& path, RgbaPicture& picture, std::string& error);

}  // namespace engine
