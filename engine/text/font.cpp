/*
 * Answers text metrics and makes glyph images for one face, both on demand and both cached.
 * Metrics are read in design units and multiplied by the requested size; images are rendered at a
 * pixel size and packed in shelves into an atlas that doubles when it runs out of room. Glyph
 * places are kept in pixels, because growth changes texture coordinates but not pixel positions. A
 * font exists only after its face has loaded and been checked, so the methods use the face without
 * testing it. The default font is loaded lazily into shared state that a reset clears.
 */
#include "engine/text/font.hpp"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/render/texture_2d.hpp"

namespace engine {

// Each font keeps a library of its own, so no font outlives the library its face came from.
struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    // The face must go first: closing the library also destroys the faces it still owns, and the
    // face would then be released twice. The null checks cover a load that stopped halfway.
    ~FontFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

constexpr int kFirstAtlasSide = 256;
// The white block is three pixels wide, so sampling its middle never reaches a neighbour.
constexpr int kWhiteSide = 3;
// Left free right of and under every image, so glyphs do not bleed into each other.
constexpr int kPadding = 1;
// Glyphs are slanted by about 12 degrees and thickened by a 24th of the size,
// as FreeType's own synthesis does.
constexpr FT_Fixed kItalicSlant = 0x0366A;
constexpr float kBoldShare = 1.0f / 24.0f;

// FreeType is built without its own error texts on some systems.
std::string ErrorText(FT_Error error) {
    switch (error) {
        case FT_Err_Cannot_Open_Resource:
            return "cannot be opened";
        case FT_Err_Unknown_File_Format:
            return "is not a font file";
        case FT_Err_Invalid_File_Format:
            return "is damaged";
        default:
            break;
    }
    const char* text = FT_Error_String(error);
    return text != nullptr ? std::string(text) : fmt::format("FreeType error {}", error);
}

// The flag is separate from the pointer so that a failed load, which leaves the pointer null, is
// still remembered as an attempt.
struct DefaultFont {
    std::filesystem::path file = Font::kDefaultPath;
    std::unique_ptr<Font> font;
    bool tried = false;
};

DefaultFont& DefaultState() {
    static DefaultFont state;
    return state;
}

const StaticReset kReset([] { DefaultState() = DefaultFont(); });

// Grows the atlas; every pixel kept stays at its place counted from the lower left.
void Resize(Texture2D& atlas, int width, int height) {
    std::vector<Color32> resized(static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height));
    // Copied row by row because a new width moves every row but the first in memory: pixel (3, 2)
    // is at index 515 in a 256-wide atlas and at 1027 in a 512-wide one.
    for (int y = 0; y < atlas.height; ++y) {
        const auto from = atlas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * atlas.width;
        std::copy(from, from + atlas.width,
                  resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    atlas.pixels = std::move(resized);
    atlas.width = width;
    atlas.height = height;
    atlas.MarkChanged();
}

std::size_t PixelIndex(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

// The character fills the low 32 bits, the style the eight above, the size the rest, so no two
// combinations collide. Bold 'A' at 16 pixels gives 0x100100000041.
uint64_t ImageKey(char32_t character, FontStyle style, int pixelSize) {
    return static_cast<uint64_t>(character) | (static_cast<uint64_t>(style) << 32) |
           (static_cast<uint64_t>(pixelSize) << 40);
}

}  // namespace

struct Font::Key {};

// The atlas is titled from the base's name, since fontName has already been moved from at that
// point.
Font::Font(const Key&, std::string fontName, std::unique_ptr<FontFace> face)
    : Asset(std::move(fontName)),
      face_(std::move(face)),
      atlas_(std::make_unique<Texture2D>(name + " Atlas", kFirstAtlasSide, kFirstAtlasSide,
                                         Color32(0, 0, 0, 0))) {
    int x = 0;
    int y = 0;
    // This must be the first placement: it puts the block at (0, 0), where WhiteUv expects it
    // without storing a position.
    Place(kWhiteSide, kWhiteSide, x, y);
    for (int row = 0; row < kWhiteSide; ++row)
        for (int column = 0; column < kWhiteSide; ++column)
            atlas_->pixels[PixelIndex(x + column, y + row, atlas_->width)] =
                Color32(255, 255, 255, 255);
    atlas_->MarkChanged();
}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string fontName) {
    auto face = std::make_unique<FontFace>();
    const auto refuse = [&](const std::string& why) {
        Log::Error(fmt::format("Font \"{}\" not loaded: {}: {}", fontName, file.string(), why));
        return nullptr;
    };
    if (const FT_Error error = FT_Init_FreeType(&face->library); error != 0)
        return refuse(ErrorText(error));
    if (const FT_Error error = FT_New_Face(face->library, file.c_str(), 0, &face->face);
        error != 0) {
        // Cleared so that the destructor does not close a face that was never opened.
        face->face = nullptr;
        return refuse(ErrorText(error));
    }
    // Scale divides by the units per em, so a zero has to be turned away here.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0)
        return refuse("it has no scalable outlines");
    // MetricsOf looks glyphs up by code point, which needs this map selected.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
        return refuse("it has no Unicode character map");
    return std::make_unique<Font>(Key{}, std::move(fontName), std::move(face));
}

Font* Font::Default() {
    DefaultFont& state = DefaultState();
    if (!state.tried) {
        // Set before loading, so a missing file is not opened and logged again on every call.
        state.tried = true;
        state.font = Load(state.file, "DejaVu Sans");
    }
    return state.font.get();
}

void Font::SetDefaultFile(const std::filesystem::path& file) {
    DefaultFont& state = DefaultState();
    state.file = file;
    // This destroys the previous default font, so pointers obtained from Default before this call
    // must no longer be used.
    state.font.reset();
    state.tried = false;
}

// Pixels per design unit: at size 16 with 2048 units per em, an advance of 1024 units becomes 8
// pixels.
float Font::Scale(float size) const {
    return size / static_cast<float>(face_->face->units_per_EM);
}

float Font::LineHeight(float size) const {
    return static_cast<float>(face_->face->height) * Scale(size);
}

float Font::Ascender(float size) const {
    return static_cast<float>(face_->face->ascender) * Scale(size);
}

float Font::Descender(float size) const {
    return static_cast<float>(face_->face->descender) * Scale(size);
}

float Font::UnderlinePosition(float size) const {
    return static_cast<float>(face_->face->underline_position) * Scale(size);
}

float Font::UnderlineThickness(float size) const {
    return static_cast<float>(face_->face->underline_thickness) * Scale(size);
}

const Font::Metrics& Font::MetricsOf(char32_t character) {
    if (auto found = metrics_.find(character); found != metrics_.end()) return found->second;
    Metrics metrics;
    metrics.index = FT_Get_Char_Index(face_->face, character);
    FT_Fixed advance = 0;
    // Unscaled loading gives the advance in design units, independent of the pixel size Rasterize
    // last set. On failure the advance stays 0 and is cached like any other.
    if (FT_Get_Advance(face_->face, metrics.index, FT_LOAD_NO_SCALE, &advance) == 0)
        metrics.advance = static_cast<float>(advance);
    return metrics_.emplace(character, metrics).first->second;
}

float Font::Advance(char32_t character, FontStyle style, float size) {
    float units = MetricsOf(character).advance;
    // Bold widens the advance by the same share of the em that Rasterize thickens the outline: 2
    // pixels at size 48.
    if (IsBold(style)) units += static_cast<float>(face_->face->units_per_EM) * kBoldShare;
    return units * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) {
    if (!FT_HAS_KERNING(face_->face)) return 0.0f;
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(face_->face, MetricsOf(left).index, MetricsOf(right).index,
                       FT_KERNING_UNSCALED, &kerning) != 0)
        return 0.0f;
    return static_cast<float>(kerning.x) * Scale(size);
}

const Font::GlyphImage& Font::Rasterize(char32_t character, FontStyle style, int pixelSize) {
    // Clamped before the key is built, so all sizes above the maximum share one image.
    pixelSize = std::clamp(pixelSize, 1, kMaxRasterSize);
    const uint64_t key = ImageKey(character, style, pixelSize);
    if (auto found = images_.find(key); found != images_.end()) return found->second;
    // The empty entry is stored before any work, so each early return below leaves a cached image
    // of size 0 and the glyph is not tried again. References into an unordered_map survive later
    // insertions.
    GlyphImage& image = images_[key];
    ++rasterized_;

    FT_Face face = face_->face;
    // The face holds one pixel size at a time. It is recorded only after success, so a failed
    // change is attempted again for the next glyph.
    if (rasterSize_ != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return image;
        rasterSize_ = pixelSize;
    }
    // Embedded bitmaps are skipped because the bold and italic steps below need an outline.
    if (FT_Load_Glyph(face, MetricsOf(character).index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) !=
        0)
        return image;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (IsBold(style)) {
            // Outline coordinates are in 64ths of a pixel: at 48 pixels the strength is 48 * 64 /
            // 24 = 128, two pixels.
            const auto strength = static_cast<FT_Pos>(
                std::lround(static_cast<float>(pixelSize) * 64.0f * kBoldShare));
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
        if (IsItalic(style)) {
            // The matrix is 16.16 fixed point and adds about 0.21 of y to x, so points on the
            // baseline stay put and one 100 units up moves right by about 21.
            FT_Matrix slant{0x10000, kItalicSlant, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &slant);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // A space ends here: it has an advance but no pixels, so it takes no room in the atlas.
    if (width == 0 || height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return image;

    int x = 0;
    int y = 0;
    // Place may resize the atlas, so its width and pixels must be read only after this call.
    if (!Place(width, height, x, y)) {
        if (!atlasFullLogged_) {
            atlasFullLogged_ = true;
            Log::Error(
                fmt::format("Font \"{}\": the glyph atlas is full at {}x{}; glyphs that do "
                            "not fit are not drawn",
                            name, atlas_->width, atlas_->height));
        }
        return image;
    }
    // FreeType's rows run down from the top; the atlas's run up from the bottom.
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by the pitch, which may differ from the width.
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // With y = 20 and height 10, row 0 lands on atlas row 29 and row 9 on 20. Coverage goes
        // into alpha over plain white.
        Color32* target = &atlas_->pixels[PixelIndex(x, y + height - 1 - row, atlas_->width)];
        for (int column = 0; column < width; ++column)
            target[column] = Color32(255, 255, 255, source[column]);
    }
    atlas_->MarkChanged();
    image = {x, y, width, height, slot->bitmap_left, slot->bitmap_top};
    return image;
}

// Depends on the current atlas size, 1.5 / 256 at first, so a stored value is out of date once the
// atlas grows.
Vector2 Font::WhiteUv() const {
    const float middle = static_cast<float>(kWhiteSide) * 0.5f;
    return {middle / static_cast<float>(atlas_->width),
            middle / static_cast<float>(atlas_->height)};
}

bool Font::Place(int width, int height, int& x, int& y) {
    const int needWidth = width + kPadding;
    const int needHeight = height + kPadding;
    for (;;) {
        for (Shelf& shelf : shelves_) {
            // A shelf much taller than the glyph would waste its height.
            if (shelf.height < needHeight || shelf.height > needHeight * 3 / 2 + 2) continue;
            if (shelf.x + needWidth > atlas_->width) continue;
            x = shelf.x;
            y = shelf.y;
            shelf.x += needWidth;
            return true;
        }
        // No shelf fits, so a new one opens above the last, exactly as high as this block and
        // already filled up to its width.
        if (nextShelfY_ + needHeight <= atlas_->height && needWidth <= atlas_->width) {
            shelves_.push_back({nextShelfY_, needHeight, needWidth});
            x = 0;
            y = nextShelfY_;
            nextShelfY_ += needHeight;
            return true;
        }
        // The atlas grows along its shorter side; glyphs placed so far keep their pixels.
        int width2 = atlas_->width;
        int height2 = atlas_->height;
        // Sides go 256x256, 512x256, 512x512 and so on. Widening lengthens the existing shelves;
        // heightening makes room for new ones. The loop then tries again.
        if (width2 <= height2) {
            width2 *= 2;
        } else {
            height2 *= 2;
        }
        if (width2 > kMaxAtlasSide || height2 > kMaxAtlasSide) return false;
        Resize(*atlas_, width2, height2);
    }
}

}  // namespace engine
