/*
 * Turns an RgbaPicture into a PNG file and back through libpng's simplified API. Both directions
 * pass the library the same negative row stride, so bottom-up pixels in memory become top-down
 * rows in the file and are turned back on reading. A failed call answers false and puts the
 * library's own message, with the path, into the caller's error string.
 */
#include "engine/window/png_file.hpp"

#include <png.h>

namespace engine {

namespace {

// RGBA at 8 bits a channel; negative, which tells the library the rows run
// from the bottom up.
png_int_32 BottomUpStride(int width) {
    // A picture 2 pixels wide gives -8, since a component is one byte in this format.
    return -static_cast<png_int_32>(width) * 4;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const RgbaPicture& picture, std::string& error) {
    // Negative sides count as zero so they cannot wrap to huge sizes; 2 by 3 pixels expect 24
    // bytes.
    const std::size_t expected = static_cast<std::size_t>(picture.width > 0 ? picture.width : 0) *
                                 static_cast<std::size_t>(picture.height > 0 ? picture.height : 0) *
                                 4;
    // The library gets a bare pointer without a length, so this check keeps it from reading past
    // the vector.
    if (expected == 0 || picture.pixels.size() != expected) {
        error = "the picture's size and pixels disagree";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(),
                                BottomUpStride(picture.width), nullptr) == 0) {
        error = "cannot write " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& path, RgbaPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = "cannot read " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it; finishing the read then
    // converts whatever the file holds to RGBA.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), BottomUpStride(picture.width),
                              nullptr) == 0) {
        error = "cannot read " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace engine
