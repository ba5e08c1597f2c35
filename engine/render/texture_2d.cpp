/*
 * Loads a PNG into a new texture asset. Load turns a content path into a file path and hands over
 * to LoadFile; either returns null on failure, so callers must test the result.
 */
#include "engine/render/texture_2d.hpp"

#include <fmt/format.h>

#include "engine/assets/content_folder.hpp"
#include "engine/log/log.hpp"
#include "engine/render/png_file.hpp"

namespace engine {

std::unique_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& relativePath,
                                           std::string textureName) {
    const std::filesystem::path file = ContentPath(relativePath);
    if (file.empty()) return nullptr;  // ContentPath said why
    return LoadFile(file, std::move(textureName));
}

std::unique_ptr<Texture2D> Texture2D::LoadFile(const std::filesystem::path& path,
                                               std::string textureName) {
    PngImage image;
    std::string error;
    if (!ReadPng(path, image, error)) {
        Log::Error(
            fmt::format("Texture \"{}\" not loaded: {}: {}", textureName, path.string(), error));
        return nullptr;
    }
    // Starting at 0 x 0 avoids filling pixels that the decoded ones would replace at once; the
    // revision stays 0.
    auto texture = std::make_unique<Texture2D>(std::move(textureName), 0, 0);
    texture->width = image.width;
    texture->height = image.height;
    texture->pixels = std::move(image.pixels);
    return texture;
}

}  // namespace engine
