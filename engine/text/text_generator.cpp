/*
 * Breaks styled runs into lines of positioned glyphs and turns the shown lines into textured
 * quads. Measure and Populate both rely on BreakLines, which fills glyphs_ and calls EndLine to
 * add each finished line to lines_; Measure stops there, while Populate goes on to place the
 * lines, rasterise their glyphs and build quads_, with AddUnderlines adding the bars. Each call
 * overwrites the buffers, so one result lasts only until the next call. Glyphs refer to runs by
 * index and runs to the text by byte offset, so the two arguments have to belong together.
 */
#include "engine/text/text_generator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_2d.hpp"

namespace engine {

namespace {

// Sums of advances that should fit exactly must not fail by a rounding error.
constexpr float kFit = 1e-3f;
constexpr char32_t kReplacement = 0xFFFD;

// One code point of UTF-8; a malformed byte reads as U+FFFD and is passed alone.
char32_t NextCodePoint(std::string_view text, std::size_t& at, std::size_t end) {
    // The caller keeps at below end. Each path moves it on by at least one byte, which is what
    // ends the loop in BreakLines.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    // The lead byte tells how many bytes follow, holds the top bits of the value and sets the
    // smallest value that length may encode. C3 A9 starts with 3 and ends as 3 * 64 + 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (end - at <= static_cast<std::size_t>(extra)) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // Only the lead byte is given up, so the byte that broke the sequence is read afresh: C3
        // 41 becomes U+FFFD and then A.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the end of Unicode. C0 AF, for one,
    // decodes to 0x2F, below its least of 0x80.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return value;
}

// Underline is left out because AddUnderlines draws it as separate quads.
FontStyle StyleOf(const TextStyle& style) {
    return MakeFontStyle(style.bold, style.italic);
}

// Size in whole pixels: 14 units at a scale of 1.5 give 21. The negated test also turns a NaN
// scale into 1, and the lower bound gives even a size of 0 one pixel.
int RasterSize(float size, float scaleFactor) {
    if (!(scaleFactor > 0.0f)) scaleFactor = 1.0f;
    return std::clamp(static_cast<int>(std::lround(size * scaleFactor)), 1, Font::kMaxRasterSize);
}

// An underline is never thinner than one screen pixel.
float OnePixel(float scaleFactor) {
    return scaleFactor > 0.0f ? 1.0f / scaleFactor : 1.0f;
}

// From (x0, y0) to (x1, y1), showing the texture from (u0, v0) to (u1, v1).
UiQuad Box(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
           Color color) {
    return {{{{{x0, y0}, {u0, v0}, color},
              {{x0, y1}, {u0, v1}, color},
              {{x1, y1}, {u1, v1}, color},
              {{x1, y0}, {u1, v0}, color}}}};
}

}  // namespace

Vector2 TextGenerator::Measure(std::string_view text, std::span<const TextRun> runs, Font* font,
                               float wrapWidth, float lineSpacing) {
    // lines() spans shownLines_ entries of lines_, so the count drops to zero before lines_ is
    // rebuilt.
    shownLines_ = 0;
    quads_.clear();
    if (font == nullptr) {
        glyphs_.clear();
        lines_.clear();
        return Vector2::zero;
    }
    const Vector2 size = BreakLines(text, runs, *font, wrapWidth, lineSpacing);
    shownLines_ = lines_.size();
    return size;
}

Vector2 TextGenerator::BreakLines(std::string_view text, std::span<const TextRun> runs, Font& font,
                                  float wrapWidth, float lineSpacing) {
    glyphs_.clear();
    lines_.clear();
    std::size_t lineStart = 0;
    // The first glyph after the last space of the line: where it may be broken.
    std::size_t breakAt = 0;
    float pen = 0.0f;
    char32_t previous = 0;
    // A newline or a glyph opened a line that has not ended yet.
    bool lineOpen = false;
    float sizeInForce = 0.0f;
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const FontStyle style = StyleOf(run.style);
        const float size = run.style.size;
        sizeInForce = size;
        std::size_t at = run.begin;
        const std::size_t end = std::min<std::size_t>(run.end, text.size());
        while (at < end) {
            const auto begin = static_cast<uint32_t>(at);
            char32_t c = NextCodePoint(text, at, end);
            if (c == '\n') {
                // The newline itself gets no glyph; its byte and the size of its run serve only a
                // line that is otherwise empty.
                EndLine(runs, font, lineStart, glyphs_.size(), begin, size, false, lineSpacing);
                lineStart = glyphs_.size();
                breakAt = 0;
                pen = 0.0f;
                previous = 0;
                lineOpen = true;
                continue;
            }
            if (c == '\t') c = ' ';
            // Carriage returns and other controls take no room.
            if (c < 0x20 || c == 0x7F) continue;
            lineOpen = true;
            const float advance = font.Advance(c, style, size);
            // Kerning carries over from one run to the next, but a newline clears previous so that
            // a line's first glyph starts at 0.
            float x = pen + (previous != 0 ? font.Kerning(previous, c, size) : 0.0f);
            // Spaces may hang past the edge, and a line takes at least one glyph however narrow
            // the width. With advances of 10, no kerning and a width of 50, the e of "abc def"
            // would end at 60: the line is cut after the space, d moves from 40 to 0 and e from 50
            // to 10. The test then runs again, since the carried word may still be too long with
            // the new glyph.
            while (c != ' ' && x + advance > wrapWidth + kFit && glyphs_.size() > lineStart) {
                // Break after the last space, or else before this glyph.
                const std::size_t split = breakAt > lineStart ? breakAt : glyphs_.size();
                EndLine(runs, font, lineStart, split, begin, size, true, lineSpacing);
                const float shift = split < glyphs_.size() ? glyphs_[split].x : x;
                for (std::size_t i = split; i < glyphs_.size(); ++i) glyphs_[i].x -= shift;
                x -= shift;
                lineStart = split;
                breakAt = 0;
            }
            glyphs_.push_back({c, r, begin, static_cast<uint32_t>(at), x, advance});
            pen = x + advance;
            if (c == ' ') breakAt = glyphs_.size();
            previous = c;
        }
    }
    // Text ending in a newline gets one more, empty line here, while text with no glyph and no
    // newline gets no line at all.
    if (lineOpen)
        EndLine(runs, font, lineStart, glyphs_.size(), static_cast<uint32_t>(text.size()),
                sizeInForce, false, lineSpacing);

    float width = 0.0f;
    for (const TextLine& line : lines_) width = std::max(width, line.width);
    // The last line counts with its plain height: three lines of 20 at a spacing of 1.5 have tops
    // 0, 30 and 60 and come to 80.
    const float height = lines_.empty() ? 0.0f : lines_.back().top + lines_.back().height;
    return {width, height};
}

void TextGenerator::EndLine(std::span<const TextRun> runs, Font& font, std::size_t first,
                            std::size_t end, uint32_t at, float emptySize, bool wrapped,
                            float lineSpacing) {
    TextLine line;
    line.firstGlyph = static_cast<int>(first);
    line.glyphCount = static_cast<int>(end - first);
    line.begin = end > first ? glyphs_[first].begin : at;
    line.end = end > first ? glyphs_[end - 1].end : at;
    // Trailing spaces of a wrapped line stay in its glyph range and are left out of the width
    // alone, so that they don't push aligned text aside.
    std::size_t last = end;
    if (wrapped)
        while (last > first && glyphs_[last - 1].character == ' ') --last;
    if (last > first) line.width = glyphs_[last - 1].x + glyphs_[last - 1].advance;
    float size = end > first ? 0.0f : emptySize;
    for (std::size_t i = first; i < end; ++i)
        size = std::max(size, runs[glyphs_[i].run].style.size);
    line.height = font.LineHeight(size);
    line.ascent = font.Ascender(size);
    if (!lines_.empty()) line.top = lines_.back().top + lines_.back().height * lineSpacing;
    lines_.push_back(line);
}

void TextGenerator::Populate(std::string_view text, std::span<const TextRun> runs,
                             const TextGenerationSettings& settings) {
    quads_.clear();
    shownLines_ = 0;
    Font* font = settings.font;
    if (font == nullptr) {
        glyphs_.clear();
        lines_.clear();
        return;
    }
    const Rect& area = settings.area;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    float wrapWidth = kNoWrap;
    if (wrap) wrapWidth = area.width;
    BreakLines(text, runs, *font, wrapWidth, settings.lineSpacing);

    shownLines_ = lines_.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        // Counts from the top and stops at the first line that does not fit. The block is then
        // aligned by the shown lines only: in a height of 50, lines of 20 at spacing 1 show two,
        // leaving 10 to share out.
        shownLines_ = 0;
        while (shownLines_ < lines_.size() &&
               lines_[shownLines_].top + lines_[shownLines_].height <= area.height + kFit)
            ++shownLines_;
    }
    const float blockHeight =
        shownLines_ > 0 ? lines_[shownLines_ - 1].top + lines_[shownLines_ - 1].height : 0.0f;
    // Negative when overflowing lines are taller than the area; the block then reaches past its
    // edges according to the same fraction.
    const float blockTop = (area.height - blockHeight) * DownwardFraction(settings.alignment);
    for (std::size_t i = 0; i < shownLines_; ++i) {
        TextLine& line = lines_[i];
        line.x = area.XMin() + (area.width - line.width) * HorizontalFraction(settings.alignment);
        // Line tops count downwards while the area's y points up, hence the subtraction from YMax.
        line.baseline = area.YMax() - (blockTop + line.top + line.ascent);
    }

    // Every image first: the atlas may grow on the way, which moves texture coordinates.
    images_.clear();
    for (std::size_t i = 0; i < shownLines_; ++i) {
        const TextLine& line = lines_[i];
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const Glyph& glyph = glyphs_[static_cast<std::size_t>(g)];
            const TextStyle& style = runs[glyph.run].style;
            // The address is kept, so this relies on the font leaving earlier images in place
            // while it adds more.
            images_.push_back(&font->Rasterize(glyph.character, StyleOf(style),
                                               RasterSize(style.size, settings.scaleFactor)));
        }
    }

    // Read only after the loop above, when the atlas has its final size for this layout.
    const auto atlasWidth = static_cast<float>(font->atlas().width);
    const auto atlasHeight = static_cast<float>(font->atlas().height);
    std::size_t image = 0;
    for (std::size_t i = 0; i < shownLines_; ++i) {
        const TextLine& line = lines_[i];
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const Glyph& glyph = glyphs_[static_cast<std::size_t>(g)];
            // Both loops visit the same glyphs in the same order. The index has to advance before
            // the skip below, or later glyphs would get the wrong image.
            const Font::GlyphImage& shape = *images_[image++];
            const TextStyle& style = runs[glyph.run].style;
            if (shape.width == 0 || style.size <= 0.0f) continue;
            // Units per pixel of the raster the glyph was drawn at.
            const float unit =
                style.size / static_cast<float>(RasterSize(style.size, settings.scaleFactor));
            // Scaling by unit evens out the rounding and clamping in RasterSize: text of size 14.4
            // at a scale of 1 is rasterised at 14, and its pixels are stretched by 14.4 / 14.
            const float x0 = line.x + glyph.x + static_cast<float>(shape.left) * unit;
            const float y1 = line.baseline + static_cast<float>(shape.top) * unit;
            quads_.push_back(Box(x0, y1 - static_cast<float>(shape.height) * unit,
                                 x0 + static_cast<float>(shape.width) * unit, y1,
                                 static_cast<float>(shape.x) / atlasWidth,
                                 static_cast<float>(shape.y) / atlasHeight,
                                 static_cast<float>(shape.x + shape.width) / atlasWidth,
                                 static_cast<float>(shape.y + shape.height) / atlasHeight,
                                 style.hasColor ? style.color : settings.color));
        }
        AddUnderlines(line, runs, *font, settings);
    }
}

// Needs the x and baseline that Populate has set on the line. Each stretch of glyphs from one run
// gets a single bar, measured by positions and advances rather than images, so it also covers
// spaces.
void TextGenerator::AddUnderlines(const TextLine& line, std::span<const TextRun> runs, Font& font,
                                  const TextGenerationSettings& settings) {
    const Vector2 white = font.WhiteUv();
    const auto first = static_cast<std::size_t>(line.firstGlyph);
    const std::size_t end = first + static_cast<std::size_t>(line.glyphCount);
    for (std::size_t g = first; g < end;) {
        const uint32_t run = glyphs_[g].run;
        std::size_t last = g;
        while (last + 1 < end && glyphs_[last + 1].run == run) ++last;
        const TextStyle& style = runs[run].style;
        if (style.underline && style.size > 0.0f) {
            const Glyph& from = glyphs_[g];
            const Glyph& to = glyphs_[last];
            // The bar is centred on the underline position. At a scale of 0.5 one screen pixel is
            // 2 units, so a thickness of 1 is raised to 2.
            const float middle = line.baseline + font.UnderlinePosition(style.size);
            const float half =
                std::max(font.UnderlineThickness(style.size), OnePixel(settings.scaleFactor)) *
                0.5f;
            quads_.push_back(Box(line.x + from.x, middle - half, line.x + to.x + to.advance,
                                 middle + half, white.x, white.y, white.x, white.y,
                                 style.hasColor ? style.color : settings.color));
        }
        g = last + 1;
    }
}

}  // namespace engine
