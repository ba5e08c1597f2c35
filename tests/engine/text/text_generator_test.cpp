/*
 * Checks text layout: where lines break, how large the text measures, where alignment puts the
 * lines and which quads come out. Each test parses its text into runs, hands both to the fixture's
 * one generator and reads back the lines or quads of the latest call. Expected values come from
 * the font's own metrics or from measuring other strings, so the tests do not depend on the pixel
 * widths of particular glyphs.
 */
#include "engine/text/text_generator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

// Base size of the parsed runs. The expected line heights and ascenders are asked for at this size
// too, so the two must stay the same.
constexpr float kSize = 20.0f;

class TextGeneratorTest : public testing_support::EngineTest {
protected:
    TextGeneratorTest() : font(Font::Default()) {}

    void SetUp() override { ASSERT_NE(font, nullptr) << "DejaVu Sans is not installed"; }

    // Returns the fixture's one vector, which the next call overwrites, so use the result before
    // calling again.
    const std::vector<TextRun>& Runs(std::string_view text, bool rich = false) {
        TextStyle base;
        base.size = kSize;
        parser.Parse(text, rich, base, runs);
        return runs;
    }
    // Measures as unwrapped plain text. This refills the generator's lines, so read what you need
    // from an earlier layout first.
    float Width(std::string_view text) {
        return generator.Measure(text, Runs(text), font, TextGenerator::kNoWrap, 1.0f).x;
    }
    // The text of each line after measuring.
    std::vector<std::string> Lines(std::string_view text, float wrapWidth) {
        generator.Measure(text, Runs(text), font, wrapWidth, 1.0f);
        std::vector<std::string> lines;
        for (const TextLine& line : generator.lines())
            lines.emplace_back(text.substr(line.begin, line.end - line.begin));
        return lines;
    }
    // Fills in the font here, so that a test names only the settings it is about.
    void Populate(std::string_view text, TextGenerationSettings settings, bool rich = true) {
        settings.font = font;
        generator.Populate(text, Runs(text, rich), settings);
    }

    Font* font;
    RichText parser;
    std::vector<TextRun> runs;
    TextGenerator generator;
};

struct WrapCase {
    std::string label;
    std::string text;
    // The wrap width is the unwrapped width of this text.
    std::string fits;
    // Expected lines keep their trailing spaces but not the newline that ended them.
    std::vector<std::string> lines;
};

TEST_F(TextGeneratorTest, LinesBreakAtSpacesNewlinesAndBetweenCharactersOfLongWords) {
    // Spaces at a break stay on the line they end and do not count against the width: "one two
    // three" at the width of "one two" gives "one two " and "three". A word too long for any line
    // first moves to a new one and is then cut: "a abcdefgh" at the width of "abcd" gives "a ",
    // "abcd", "efgh". Each newline opens another line, so two newlines alone make three empty
    // ones.
    const WrapCase cases[] = {
        {"fits exactly", "one two", "one two", {"one two"}},
        {"breaks after the last space that fits",
         "one two three",
         "one two",
         {"one two ", "three"}},
        {"a word longer than a line", "abcdefgh", "abc", {"abc", "def", "gh"}},
        {"a long word after a short one", "a abcdefgh", "abcd", {"a ", "abcd", "efgh"}},
        {"spaces never break a line on their own", "ab     cd", "ab", {"ab     ", "cd"}},
        {"newlines", "one\ntwo", "one two three", {"one", "two"}},
        {"a newline at the end opens an empty line", "one\n", "one", {"one", ""}},
        {"empty lines", "\n\n", "x", {"", "", ""}},
        {"two-byte characters stay whole", "ééé ééé", "éé", {"éé", "é ", "éé", "é"}},
        {"three-byte characters stay whole", "日本語", "日", {"日", "本", "語"}},
        {"four-byte characters stay whole",
         "\U0001F41F\U0001F41F",
         "\U0001F41F",
         {"\U0001F41F", "\U0001F41F"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Width runs before Lines is entered, so sharing one generator does no harm. The limit is
        // exactly the measured width, so a line that just fills it has to count as fitting.
        EXPECT_EQ(Lines(c.text, Width(c.fits)), c.lines);
    }
}

TEST_F(TextGeneratorTest, UnwrappedTextBreaksOnlyAtNewlines) {
    EXPECT_EQ(Lines("one two three", TextGenerator::kNoWrap),
              std::vector<std::string>{"one two three"});
    // Empty text has no lines, whereas a text that ends in a newline has an empty last one.
    EXPECT_EQ(Lines("", TextGenerator::kNoWrap), std::vector<std::string>{});
    // Malformed bytes take room as replacement characters; nothing is lost or read past.
    EXPECT_EQ(Lines("a\xff\xc3", TextGenerator::kNoWrap), std::vector<std::string>{"a\xff\xc3"});
    EXPECT_GT(Width("a\xff\xc3"), Width("a"));
}

TEST_F(TextGeneratorTest, MeasuredSizeGrowsWithTheText) {
    const float line = font->LineHeight(kSize);
    const Vector2 empty = generator.Measure("", Runs(""), font, TextGenerator::kNoWrap, 1.0f);
    // With no lines there is no height either, not the height of one blank line.
    EXPECT_EQ(empty, Vector2::zero);
    float previous = 0.0f;
    for (std::string text : {"a", "ab", "ab cd", "ab cd ef"}) {
        SCOPED_TRACE(text);
        const Vector2 size =
            generator.Measure(text, Runs(text), font, TextGenerator::kNoWrap, 1.0f);
        EXPECT_GT(size.x, previous);
        EXPECT_FLOAT_EQ(size.y, line);
        previous = size.x;
    }
    const Vector2 two =
        generator.Measure("ab\ncd", Runs("ab\ncd"), font, TextGenerator::kNoWrap, 1.0f);
    // The width of several lines is that of the widest, here "ab".
    EXPECT_FLOAT_EQ(two.x, Width("ab"));
    EXPECT_FLOAT_EQ(two.y, 2.0f * line);
    // Line spacing scales the step between lines, not the last line.
    const Vector2 spaced =
        generator.Measure("ab\ncd", Runs("ab\ncd"), font, TextGenerator::kNoWrap, 1.5f);
    // One step of 1.5 line heights plus the last line's plain height makes 2.5.
    EXPECT_FLOAT_EQ(spaced.y, 2.5f * line);
    // A line is as tall as the largest text on it.
    const std::string_view mixed = "a<size=40>B</size>\nc";
    generator.Measure(mixed, Runs(mixed, true), font, TextGenerator::kNoWrap, 1.0f);
    ASSERT_EQ(generator.lines().size(), 2u);
    EXPECT_FLOAT_EQ(generator.lines()[0].height, font->LineHeight(40.0f));
    EXPECT_FLOAT_EQ(generator.lines()[1].height, line);
}

struct AlignCase {
    TextAnchor anchor;
    // Fractions of the free space left of the line and above it.
    float left;
    float above;
};

TEST_F(TextGeneratorTest, AlignmentPlacesTheLinesInTheArea) {
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 0.0f},    {TextAnchor::UpperCenter, 0.5f, 0.0f},
        {TextAnchor::UpperRight, 1.0f, 0.0f},   {TextAnchor::MiddleLeft, 0.0f, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1.0f, 0.5f},
        {TextAnchor::LowerLeft, 0.0f, 1.0f},    {TextAnchor::LowerCenter, 0.5f, 1.0f},
        {TextAnchor::LowerRight, 1.0f, 1.0f},
    };
    // An area of 300 x 100 with its lower left corner at (-100, -40).
    const Rect area(-100.0f, -40.0f, 300.0f, 100.0f);
    const float wide = Width("Wide line");
    const float narrow = Width("Hi");
    const float line = font->LineHeight(kSize);
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Populate("Wide line\nHi", {.area = area, .alignment = c.anchor});
        ASSERT_EQ(generator.lines().size(), 2u);
        // The y axis points up, so the top is YMax, -40 + 100 = 60, less the share of free height
        // that goes above. For the lower anchors that share is all of 100 - 2 * line, which puts
        // the top at -40 + 2 * line and the text on the bottom edge.
        const float top = area.YMax() - (area.height - 2.0f * line) * c.above;
        EXPECT_NEAR(generator.lines()[0].x, area.x + (area.width - wide) * c.left, 1e-3f);
        // Each line is placed by its own width, so the short line does not start under the long
        // one unless the text is left-aligned.
        EXPECT_NEAR(generator.lines()[1].x, area.x + (area.width - narrow) * c.left, 1e-3f);
        EXPECT_NEAR(generator.lines()[0].baseline, top - font->Ascender(kSize), 1e-3f);
        EXPECT_NEAR(generator.lines()[1].baseline, top - line - font->Ascender(kSize), 1e-3f);
    }
}

TEST_F(TextGeneratorTest, LinesBelowTheAreaAreLeftOutUnlessVerticalOverflowIsAllowed) {
    const float line = font->LineHeight(kSize);
    // Room for two and a half lines: the third would cross the bottom edge, so it is dropped
    // whole.
    const Rect area(0.0f, 0.0f, 500.0f, 2.5f * line);
    Populate("one\ntwo\nthree", {.area = area});
    EXPECT_EQ(generator.lines().size(), 2u);
    Populate("one\ntwo\nthree", {.area = area, .verticalOverflow = VerticalWrapMode::Overflow});
    EXPECT_EQ(generator.lines().size(), 3u);
    // Wrapping follows the area's width; overflow keeps the line whole.
    const Rect narrow(0.0f, 0.0f, Width("one two"), 5.0f * line);
    Populate("one two three", {.area = narrow});
    EXPECT_EQ(generator.lines().size(), 2u);
    Populate("one two three", {.area = narrow, .horizontalOverflow = HorizontalWrapMode::Overflow});
    EXPECT_EQ(generator.lines().size(), 1u);
}

TEST_F(TextGeneratorTest, GlyphQuadsCarryTheirRunsColourAndSampleTheirGlyphs) {
    const Color base(0.1f, 0.2f, 0.3f, 1.0f);
    // The tag's colour applies to A alone; B and C have none of their own and take the one from
    // the settings.
    Populate("<color=#ff0000ff>A</color>B C",
             {.area = Rect(0.0f, 0.0f, 400.0f, 100.0f), .color = base});
    // The space draws nothing.
    ASSERT_EQ(generator.quads().size(), 3u);
    EXPECT_EQ(generator.quads()[0].corners[0].color, Color::red);
    EXPECT_EQ(generator.quads()[1].corners[0].color, base);
    EXPECT_EQ(generator.quads()[2].corners[0].color, base);

    const Texture2D& atlas = font->atlas();
    for (const UiQuad& quad : generator.quads()) {
        // Lower left and upper right corners bound the glyph's block in the atlas.
        const Vector2 from = quad.corners[0].uv;
        const Vector2 to = quad.corners[2].uv;
        // These stop the test if the block is empty or reversed, where the loops below would have
        // no pixels to visit.
        ASSERT_LT(from.x, to.x);
        ASSERT_LT(from.y, to.y);
        const auto width = static_cast<std::size_t>(atlas.width);
        const auto height = static_cast<std::size_t>(atlas.height);
        int covered = 0;
        for (auto y = static_cast<std::size_t>(from.y * static_cast<float>(height));
             y < static_cast<std::size_t>(to.y * static_cast<float>(height)); ++y)
            for (auto x = static_cast<std::size_t>(from.x * static_cast<float>(width));
                 x < static_cast<std::size_t>(to.x * static_cast<float>(width)); ++x)
                covered += atlas.pixels[y * width + x].a;
        // UVs times the atlas size give pixel positions, and a sum of alpha above zero shows that
        // the quad points at a drawn glyph and not at a blank part of the atlas.
        EXPECT_GT(covered, 0);
    }
    // The three glyphs run left to right.
    EXPECT_LT(generator.quads()[0].corners[0].position.x,
              generator.quads()[1].corners[0].position.x);
    EXPECT_LT(generator.quads()[1].corners[0].position.x,
              generator.quads()[2].corners[0].position.x);
}

TEST_F(TextGeneratorTest, UnderlinedRunsGetALineUnderTheirGlyphs) {
    Populate("a<u>bc</u>", {.area = Rect(0.0f, 0.0f, 400.0f, 100.0f)});
    // Three glyphs and one underline under "bc".
    ASSERT_EQ(generator.quads().size(), 4u);
    // The underline comes after all the glyph quads, so it is the fourth.
    const UiQuad& underline = generator.quads()[3];
    const Vector2 white = font->WhiteUv();
    // With one UV at all four corners, the bar samples a single point of the atlas and comes out
    // in one flat colour.
    for (const UiQuad::Corner& corner : underline.corners) EXPECT_EQ(corner.uv, white);
    // Copied before the calls to Width below, which refill the generator's lines.
    const float baseline = generator.lines()[0].baseline;
    // Corner 1 is on the bar's upper edge, so the whole bar lies below the baseline.
    EXPECT_LT(underline.corners[1].position.y, baseline);
    // The area starts at x = 0 and the text is on the left, so measured widths serve as positions:
    // the bar runs from the end of "a" to the end of "abc".
    EXPECT_NEAR(underline.corners[0].position.x, Width("a"), 0.5f);
    EXPECT_NEAR(underline.corners[2].position.x, Width("abc"), 0.5f);
}

}  // namespace
}  // namespace engine
