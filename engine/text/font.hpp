#pragma once
// A TrueType font, through FreeType. It answers the metrics texts are laid
// out with and rasterises glyphs on demand into one atlas texture that every
// text in the font draws from; a glyph is rasterised once per size and style.
//
// Metrics are the font's design units scaled linearly to the size asked for,
// so a text measures the same whatever size its glyphs are rasterised at (a
// canvas scaled up draws sharper glyphs, not a different layout). Bold and
// italic are made from the one face. Texts that name no font use DejaVu Sans
// from the system's fonts; without it they measure as nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class Texture2D;
// The FreeType face and its library, known only to font.cpp.
struct FontFace;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr bool IsBold(FontStyle style) {
    return (static_cast<int>(style) & 1) != 0;
}
constexpr bool IsItalic(FontStyle style) {
    return (static_cast<int>(style) & 2) != 0;
}
constexpr FontStyle MakeFontStyle(bool bold, bool italic) {
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

class Font : public Asset {
    // Only Load makes fonts; the key is complete only in font.cpp.
    struct Key;

public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Glyphs asked for larger are rasterised at this size and drawn stretched.
    static constexpr int kMaxRasterSize = 256;
    // The atlas grows up to this side; glyphs that find no room then draw nothing.
    static constexpr int kMaxAtlasSide = 4096;

    Font(const Key&, std::string fontName, std::unique_ptr<FontFace> face);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with the file and the reason logged, when it cannot be read as a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string fontName);
    // The font of texts that name none, loaded the first time it is asked
    // for. Null when it is not installed; that is logged once (until the
    // engine is reset).
    static Font* Default();
    // Where Default looks; back to kDefaultPath when the engine is reset.
    static void SetDefaultFile(const std::filesystem::path& file);

    // For a size in pixels, up from the baseline (the descender is negative).
    float LineHeight(float size) const;
    float Ascender(float size) const;
    float Descender(float size) const;
    // The underline's middle, below the baseline (negative), and its thickness.
    float UnderlinePosition(float size) const;
    float UnderlineThickness(float size) const;

    // How far the pen moves after the character.
    float Advance(char32_t character, FontStyle style, float size);
    // Added between two characters; 0 when the font has no kerning.
    float Kerning(char32_t left, char32_t right, float size);

    struct GlyphImage {
        // Its place in the atlas, in pixels from the atlas's lower left (its
        // top row is y + height - 1); width and height 0 for a glyph that draws nothing.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // From the pen on the baseline to the image's upper left, in pixels
        // of the raster size, x right and y up.
        int left = 0;
        int top = 0;
    };
    // The glyph at a size in pixels, rasterised into the atlas the first time.
    // The reference stays valid as long as the font.
    const GlyphImage& Rasterize(char32_t character, FontStyle style, int pixelSize);

    Texture2D& atlas() const { return *atlas_; }
    // The middle of a block of fully covered pixels, for underlines.
    Vector2 WhiteUv() const;
    // Glyph images made so far, for checking that nothing is rasterised twice.
    int rasterizedGlyphs() const { return rasterized_; }

private:
    struct Metrics {
        uint32_t index = 0;
        float advance = 0.0f;  // in design units
    };
    // Rows of blocks, stacked up from the bottom.
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };

    const Metrics& MetricsOf(char32_t character);
    float Scale(float size) const;
    // Room for a width x height block, measured up from the lower left; false
    // when the atlas cannot grow more.
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<FontFace> face_;
    std::unique_ptr<Texture2D> atlas_;
    std::unordered_map<char32_t, Metrics> metrics_;
    std::unordered_map<uint64_t, GlyphImage> images_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    int rasterSize_ = 0;
    int rasterized_ = 0;
    bool atlasFullLogged_ = false;
};

}  // namespace engine
