/*
 * Creates pictures, blank or from PNG files, and resizes them. Load resolves a content path and
 * passes it to LoadFile, which decodes before it creates the asset, so a failed read returns null
 * and leaves no half-made texture.
 */
#include "engine/render/texture.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/render/png_file.hpp"

namespace engine {

// width_ and height_ must stay declared before pixels_, whose size comes from their clamped
// values: members are initialised in the order of declaration.
Texture::Texture(std::string textureName, int width, int height)
    : Asset(std::move(textureName)),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

std::unique_ptr<Texture> Texture::Load(const std::filesystem::path& relativePath,
                                       std::string textureName) {
    const std::filesystem::path file = ContentPath(relativePath);
    if (file.empty()) return nullptr;  // ContentPath said why
    return LoadFile(file, std::move(textureName));
}

std::unique_ptr<Texture> Texture::LoadFile(const std::filesystem::path& path,
                                           std::string textureName) {
    PngImage image;
    std::string error;
    if (!ReadPng(path, image, error)) {
        Log::Error(
            fmt::format("Texture \"{}\" not loaded: {}: {}", textureName, path.string(), error));
        return nullptr;
    }
    // Filled in directly below, so a loaded picture starts at version 1.
    auto texture = std::make_unique<Texture>(std::move(textureName), 0, 0);
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->pixels_ = std::move(image.pixels);
    return texture;
}

void Texture::Resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<Color32> resized(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight; ++y) {
        // Rows are copied one by one because their length changes: going from width 4 to 6, row 2
        // moves from index 8 to index 12.
        const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::copy(from, from + keptWidth, resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    MarkChanged();
}

}  // namespace engine
