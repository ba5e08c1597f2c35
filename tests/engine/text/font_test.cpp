/*
 * Draws text the way a label would: the parser cuts it into runs, and the generator lays them out,
 * which rasterises the glyphs they need into the font's atlas. The tests then read the font's
 * glyph count, the atlas's revision and pixels, and the generated quads. The last test leaves that
 * path and loads files that the font loader must refuse.
 */
#include "engine/text/font.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/temp_content_folder.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_generator.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

class FontTest : public testing_support::EngineTest {
protected:
    FontTest() : font(Font::Default()) {}

    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use font
    // without checking it again.
    void SetUp() override { ASSERT_NE(font, nullptr) << "DejaVu Sans is not installed"; }

    // Lays the text out as a label would, rasterising what it shows.
    void Draw(std::string_view text, float size = 20.0f, float scaleFactor = 1.0f) {
        TextStyle base;
        base.size = size;
        parser.Parse(text, true, base, runs);
        generator.Populate(
            text, runs,
            {.font = font, .area = Rect(0.0f, 0.0f, 2000.0f, 2000.0f), .scaleFactor = scaleFactor});
    }

    Font* font;
    RichText parser;
    std::vector<TextRun> runs;
    TextGenerator generator;
};

TEST_F(FontTest, EachGlyphIsRasterisedOncePerSizeAndStyle) {
    Draw("Hello");
    // H, e, l, o.
    EXPECT_EQ(font->rasterizedGlyphs(), 4);
    // The counts are running totals, so they rely on the font having no glyphs when the test
    // starts. An unchanged revision shows that a repeated draw leaves the atlas alone.
    const uint64_t revision = font->atlas().revision();
    Draw("Hello");
    EXPECT_EQ(font->rasterizedGlyphs(), 4);
    EXPECT_EQ(font->atlas().revision(), revision);
    Draw("Help");
    // "Help" shares H, e and l with "Hello", so only p is new: 4 + 1 = 5. Bold and a new size then
    // each add all four letters again: 9, then 13.
    EXPECT_EQ(font->rasterizedGlyphs(), 5);
    Draw("<b>Help</b>");
    EXPECT_EQ(font->rasterizedGlyphs(), 9);
    Draw("Help", 30.0f);
    EXPECT_EQ(font->rasterizedGlyphs(), 13);
}

TEST_F(FontTest, AScaledCanvasDrawsSharperGlyphsInTheSameLayout) {
    Draw("Ab");
    // Copied out because the next Draw refills the same generator.
    const std::vector<UiQuad> plain(generator.quads().begin(), generator.quads().end());
    Draw("Ab", 20.0f, 2.0f);
    ASSERT_EQ(generator.quads().size(), plain.size());
    EXPECT_EQ(font->rasterizedGlyphs(), 4);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        // Same place within rounding to the raster's pixels; twice the pixels in the atlas.
        EXPECT_NEAR(generator.quads()[i].corners[0].position.x, plain[i].corners[0].position.x,
                    1.0f);
        // Corner 3 is on the glyph's right edge and corner 1 on its left, so this is the glyph's
        // width as a fraction of the atlas. The two passes compare only while the atlas keeps its
        // width.
        const float plainPixels = (plain[i].corners[3].uv.x - plain[i].corners[1].uv.x);
        const float sharpPixels =
            (generator.quads()[i].corners[3].uv.x - generator.quads()[i].corners[1].uv.x);
        EXPECT_GT(sharpPixels, 1.5f * plainPixels);
    }
}

TEST_F(FontTest, AGrowingAtlasKeepsItsGlyphsWhereTheyWere) {
    Draw("A");
    const Font::GlyphImage first = font->Rasterize('A', FontStyle::Normal, 20);
    const int side = font->atlas().width;
    const std::vector<Color32> before = font->atlas().pixels;
    // Large glyphs until the atlas has had to grow.
    for (char32_t c = U'a'; c <= U'z' && font->atlas().width == side; ++c)
        font->Rasterize(c, FontStyle::Normal, 120);
    // Fails if the letters did not fill the atlas, so the comparison below cannot pass without any
    // growth.
    ASSERT_GT(font->atlas().width * font->atlas().height, side * side);
    const Font::GlyphImage again = font->Rasterize('A', FontStyle::Normal, 20);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    // The same pixel has another index after growth, because the row stride is the atlas width:
    // the new width on the left, the old side on the right.
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            ASSERT_EQ(font->atlas().pixels[static_cast<std::size_t>(
                          (first.y + y) * font->atlas().width + first.x + x)],
                      before[static_cast<std::size_t>((first.y + y) * side + first.x + x)]);
}

TEST_F(FontTest, AFileThatIsNotAFontIsRefusedAndLogged) {
    const TempContentFolder files;
    const std::filesystem::path folder = files.Folder();
    TempContentFolder::Write(folder / "notes.ttf", "not a font");
    EXPECT_EQ(Font::Load(folder / "notes.ttf", "Notes"), nullptr);
    EXPECT_EQ(Font::Load(folder / "missing.ttf", "Missing"), nullptr);
    // Comparing the whole list also proves that each refusal logs exactly one error, in the order
    // of the calls.
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{"Font \"Notes\" not loaded: " + (folder / "notes.ttf").string() +
                                      ": is not a font file",
                                  "Font \"Missing\" not loaded: " +
                                      (folder / "missing.ttf").string() + ": cannot be opened"}));
}

}  // namespace
}  // namespace engine
