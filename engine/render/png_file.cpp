/*
 * Reads the header first, checks the size it claims, and only then allocates and fills the pixel
 * buffer. Guards hold the file and libpng's image, so each early return releases both, the image
 * before the file it reads from. The result is written only once decoding has succeeded; a failure
 * sets the error text and leaves the caller's image as it was.
 */
#include "engine/render/png_file.hpp"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The simplified API reports through the image and frees what it holds on failure.
struct ImageReader {
    png_image image{};
    // libpng refuses an image whose version field does not match, so it is set before the first
    // call.
    ImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~ImageReader() { png_image_free(&image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
};

}  // namespace

bool ReadPng(const std::filesystem::path& path, PngImage& out, std::string& error) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot be opened";
        return false;
    }
    ImageReader reader;
    if (png_image_begin_read_from_stdio(&reader.image, file.get()) == 0) {
        error = reader.image.message;
        return false;
    }
    if (reader.image.width == 0 || reader.image.height == 0 ||
        reader.image.width > static_cast<png_uint_32>(kMaxPngSide) ||
        reader.image.height > static_cast<png_uint_32>(kMaxPngSide)) {
        error = "its size " + std::to_string(reader.image.width) + "x" +
                std::to_string(reader.image.height) + " is outside 1.." +
                std::to_string(kMaxPngSide);
        return false;
    }
    // Set before the stride is worked out, since PNG_IMAGE_ROW_STRIDE takes the channel count from
    // the format; libpng converts other colour types and depths to it.
    reader.image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<std::size_t>(reader.image.width) * reader.image.height);
    static_assert(sizeof(Color32) == 4, "pixels are read as packed RGBA bytes");
    // A negative stride stores the bottom row first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(reader.image));
    if (png_image_finish_read(&reader.image, nullptr, pixels.data(), stride, nullptr) == 0) {
        error = reader.image.message;
        return false;
    }
    out.width = static_cast<int>(reader.image.width);
    out.height = static_cast<int>(reader.image.height);
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace engine
