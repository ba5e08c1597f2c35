#pragma once
// Lays styled text out in a rect as labels draw it: runs (from RichText)
// broken into lines at each newline and, when wrapping, before a word that
// would pass the rect's right edge (a word longer than a line is broken
// between characters, never inside one); lines aligned by a TextAnchor;
// glyphs turned into quads in the font's atlas. The buffers are kept from one
// layout to the next, so laying out again allocates nothing once they are big
// enough.
//
// Lines are as tall as the largest text on them (an empty line takes the size
// in force), and lineSpacing scales the step from one line to the next. A
// line broken by wrapping does not count the spaces it ends with.

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/ui/text_anchor.hpp"
#include "engine/ui/ui_quad.hpp"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate leaves out the lines that do not fit in the rect's height.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    Font* font = nullptr;
    // The rect to lay out in, in the graphic's local space (y up).
    Rect area;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    // For runs that set no colour of their own.
    Color color = Color::white;
    // Screen pixels per unit: glyphs are rasterised at their size times this.
    float scaleFactor = 1.0f;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    // The bytes of the text from the line's first glyph to the end of its last.
    uint32_t begin = 0;
    uint32_t end = 0;
    float width = 0.0f;
    float height = 0.0f;
    float ascent = 0.0f;
    // Down from the top of the text.
    float top = 0.0f;
    // Where Populate put the line, in the area's space: its left edge and its baseline.
    float x = 0.0f;
    float baseline = 0.0f;
};

class TextGenerator {
public:
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    // Breaks the runs into lines (no glyph images, no placing) and answers the
    // widest line and the height of them all; nothing without a font.
    Vector2 Measure(std::string_view text, std::span<const TextRun> runs, Font* font,
                    float wrapWidth, float lineSpacing);
    // Lays the runs out in the settings' area and makes their quads.
    void Populate(std::string_view text, std::span<const TextRun> runs,
                  const TextGenerationSettings& settings);

    // After Measure every line, after Populate the lines shown.
    std::span<const TextLine> lines() const { return {lines_.data(), shownLines_}; }
    std::span<const UiQuad> quads() const { return quads_; }

private:
    struct Glyph {
        char32_t character = 0;
        uint32_t run = 0;
        uint32_t begin = 0;
        uint32_t end = 0;
        float x = 0.0f;
        float advance = 0.0f;
    };

    Vector2 BreakLines(std::string_view text, std::span<const TextRun> runs, Font& font,
                       float wrapWidth, float lineSpacing);
    // Ends the line of glyphs [first, end); an empty line sits at byte `at`.
    void EndLine(std::span<const TextRun> runs, Font& font, std::size_t first, std::size_t end,
                 uint32_t at, float emptySize, bool wrapped, float lineSpacing);
    void AddUnderlines(const TextLine& line, std::span<const TextRun> runs, Font& font,
                       const TextGenerationSettings& settings);

    std::vector<Glyph> glyphs_;
    std::vector<TextLine> lines_;
    std::size_t shownLines_ = 0;
    std::vector<UiQuad> quads_;
    std::vector<const Font::GlyphImage*> images_;
};

}  // namespace engine
