/*
 * Checks how a text label feeds the layout system and how it builds the quads that draw it. Layout
 * tests change a label, run a frame so that layout groups and size fitters can react, and then
 * compare the label's rect with its preferred size. The quad test runs no frames: it calls the
 * label directly and watches the font's glyph counter and atlas revision to see what was rebuilt.
 * The last test swaps the default font for a missing file to cover labels that have nothing to
 * draw with.
 */
#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/horizontal_or_vertical_layout_group.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing_support::Near;

// An absolute path, so the font case below needs this file installed in exactly this place.
constexpr const char* kMonoPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Each test gets a new canvas holding an empty 200x300 list. Tests add whatever layout components
// they need to the list or to the label itself.
class TextTest : public testing_support::UiTest {
protected:
    TextTest()
        : canvas(MakeCanvas()), list(MakeRect(canvas.gameObject(), "List", {100, 100, 200, 300})) {}

    // A fatal assertion works here but not in the constructor, and failing in SetUp keeps the test
    // body from running and dereferencing a null font.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is not installed"; }

    // The label starts at 10x10, so it shows its text's size only once a layout group or fitter
    // has acted on it. The returned reference belongs to the new child object.
    Text& AddLabel(GameObject& parent, std::string text) {
        auto& label = MakeRect(parent, "Label", {0, 0, 10, 10}).AddComponent<Text>();
        label.text = std::move(text);
        return label;
    }
    static Vector2 SizeOf(GameObject& object) { return RectOf(object).rect().Size(); }
    static Vector2 SizeOf(const Component& component) { return SizeOf(component.gameObject()); }
    // The height of a text wrapped at a width, measured apart from any label.
    static float WrappedHeight(const std::string& text, float size, float width) {
        RichText parser;
        std::vector<TextRun> runs;
        TextStyle base;
        base.size = size;
        parser.Parse(text, true, base, runs);
        TextGenerator measure;
        return measure.Measure(text, runs, Font::Default(), width, 1.0f).y;
    }
    // A row that gives each child its preferred size.
    static HorizontalLayoutGroup& AddRow(GameObject& object) {
        auto& row = object.AddComponent<HorizontalLayoutGroup>();
        // With forced expansion on, children would be stretched to fill the row, and their size
        // would no longer tell whether the text had been measured again.
        row.SetChildForceExpandWidth(false);
        row.SetChildForceExpandHeight(false);
        return row;
    }
    static void FitBoth(GameObject& object) {
        auto& fitter = object.AddComponent<ContentSizeFitter>();
        fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }

    // Declared before list on purpose: members are initialised in declaration order, and list is
    // built under this canvas.
    Canvas& canvas;
    GameObject& list;
};

// A starting text and one change to make once the layout has settled. The text is picked so that
// the change must alter the size: line spacing needs two lines, and "iii" is narrow in a
// proportional font but takes full cells in a monospaced one.
struct ChangeCase {
    std::string label;
    std::string text;
    std::function<void(Text&)> change;
};

TEST_F(TextTest, WhatSizesALabelLaysItsLayoutOutInTheNextFrame) {
    Font& mono = *Assets::Add(Font::Load(kMonoPath, "DejaVu Sans Mono"));
    const ChangeCase cases[] = {
        {"text", "one", [](Text& t) { t.text = "one two"; }},
        {"text appended", "one", [](Text& t) { t.text += " two"; }},
        {"font size", "one", [](Text& t) { t.fontSize = 28; }},
        {"font style", "one", [](Text& t) { t.SetFontStyle(FontStyle::Bold); }},
        {"rich text off", "<b>one</b>", [](Text& t) { t.richText = false; }},
        {"line spacing", "one\ntwo", [](Text& t) { t.SetLineSpacing(2.0f); }},
        {"font", "iii", [&](Text& t) { t.SetFont(&mono); }},
    };
    AddRow(list);
    Text& label = AddLabel(list, "");
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // One label serves every case, so each setting a case may have changed is put back first.
        // A new case that touches another setting needs a reset here too.
        label.text = c.text;
        label.fontSize = 14;
        label.SetFontStyle(FontStyle::Normal);
        label.richText = true;
        label.SetLineSpacing(1.0f);
        label.SetFont(nullptr);
        RunFrames(1);
        const Vector2 before = SizeOf(label);
        // Fixes the baseline: if the label did not already have its preferred size, the comparison
        // after the change would prove nothing.
        ASSERT_TRUE(Near(before, {label.preferredWidth(), label.preferredHeight()}));
        c.change(label);
        RunFrames(1);
        // The first check shows that the change reached the layout at all, the second that the new
        // size is the current preferred one and not an outdated measurement.
        EXPECT_FALSE(Near(SizeOf(label), before));
        EXPECT_TRUE(Near(SizeOf(label), {label.preferredWidth(), label.preferredHeight()}));
    }
}

TEST_F(TextTest, WhatOnlyDrawsALabelLeavesItsLayoutAlone) {
    AddRow(list);
    Text& label = AddLabel(list, "one");
    RunFrames(1);
    // Moved by hand: only a layout run would put it back.
    RectTransform& rect = RectOf(label.gameObject());
    rect.SetAnchoredPosition(rect.anchoredPosition() + Vector2(7, 0));
    const Vector2 moved = rect.anchoredPosition();
    // Assigning an equal text has to count as no change, unlike the edits in the test above.
    label.text = "one";
    label.color = Color::red;
    label.alignment = TextAnchor::LowerRight;
    label.verticalOverflow = VerticalWrapMode::Overflow;
    // The hand-made shift of 7 survives only if none of these assignments marked the layout as
    // outdated.
    RunFrames(2);
    EXPECT_TRUE(Near(rect.anchoredPosition(), moved));
}

TEST_F(TextTest, WrappedTextIsAsTallAsItsLinesAtTheWidthItsLayoutGives) {
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpandHeight(false);
    // The list's height now comes from its label, so the 300 it was created with gives way to the
    // wrapped text height, while its width stays as set.
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Text& label = AddLabel(list, "the quick brown fox jumps over the lazy dog");
    label.fontSize = 20;
    const float line = Font::Default()->LineHeight(20.0f);
    // Turns the separately measured height into a line count, using the label's text at the time
    // of the call.
    const auto linesAt = [&](float width) {
        return WrappedHeight(label.text, 20.0f, width) / line;
    };
    RunFrames(1);
    EXPECT_TRUE(Near(SizeOf(label), {200, linesAt(200) * line}));
    EXPECT_TRUE(Near(SizeOf(list), {200, linesAt(200) * line}));

    // Narrower: the label takes the new width first, then wraps to it.
    RectOf(list).SetSizeDelta({90, 300});
    // One frame has to cover both steps, since the height depends on the width assigned in the
    // same layout run.
    RunFrames(1);
    // Makes sure the narrower width really adds lines; otherwise the checks below would pass
    // without any wrapping again.
    ASSERT_GT(linesAt(90), linesAt(200));
    EXPECT_TRUE(Near(SizeOf(label), {90, linesAt(90) * line}));
    EXPECT_TRUE(Near(SizeOf(list), {90, linesAt(90) * line}));

    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    RunFrames(1);
    // With horizontal overflow the text no longer wraps, so it is one line tall however narrow the
    // list is.
    EXPECT_TRUE(Near(SizeOf(list), {90, line}));
}

TEST_F(TextTest, AContentSizeFitterSizesALabelToItsText) {
    Text& label = AddLabel(canvas.gameObject(), "Gorlanveil");
    FitBoth(label.gameObject());
    RunFrames(1);
    const Vector2 one = SizeOf(label);
    EXPECT_GT(one.x, 0.0f);
    // No font size is set, so this also relies on a new label using size 14.
    EXPECT_NEAR(one.y, Font::Default()->LineHeight(14.0f), 1e-3f);
    label.text = "Gorlanveil\nGorlanveil";
    RunFrames(1);
    // Repeating the same word keeps the widest line unchanged, so only the height may grow, to
    // exactly two lines.
    EXPECT_TRUE(Near(SizeOf(label), {one.x, 2.0f * one.y}));
}

TEST_F(TextTest, ACopiedLabelHasTheSettingsAndTellsItsOwnLayout) {
    AddRow(list);
    // The label sits in a row of its own so that the copy below brings its own layout group along.
    GameObject& row = MakeRect(list, "Row", {0, 0, 10, 10});
    AddRow(row);
    Text& original = AddLabel(row, "short");
    original.fontSize = 18;
    original.richText = false;
    original.alignment = TextAnchor::MiddleCenter;
    original.SetLineSpacing(1.25f);
    RunFrames(1);
    const Vector2 before = SizeOf(original);

    Text& copy = *Instantiate(row, list.transform()).GetComponentInChildren<Text>();
    EXPECT_EQ(copy.text, "short");
    EXPECT_EQ(copy.fontSize, 18);
    EXPECT_FALSE(copy.richText);
    EXPECT_EQ(copy.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(copy.lineSpacing(), 1.25f);
    RunFrames(1);
    // The copy has to mark its own row for layout. If it still pointed at the original's, the copy
    // would keep its old width.
    copy.text = "a good deal longer";
    RunFrames(1);
    EXPECT_GT(SizeOf(copy).x, before.x);
    EXPECT_TRUE(Near(SizeOf(copy), {copy.preferredWidth(), copy.preferredHeight()}));
    EXPECT_TRUE(Near(SizeOf(original), before));
    EXPECT_EQ(original.text, "short");
}

TEST_F(TextTest, QuadsAreMadeAgainOnlyWhenWhatTheyShowChanged) {
    Text& label = AddLabel(canvas.gameObject(), "Ab");
    RectOf(label.gameObject()).SetSizeDelta({200, 50});
    std::vector<UiQuad> first;
    // These quads are kept as a separate record of the first positions, for the comparisons
    // further down.
    label.PopulateQuads(first);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(label.mainTexture(), &Font::Default()->atlas());
    // Glyph count and atlas revision are taken after the first build, so any later rise means that
    // glyphs were drawn again.
    const int rasterized = Font::Default()->rasterizedGlyphs();
    const uint64_t atlasRevision = Font::Default()->atlas().revision();
    const TextGenerator* generated = &label.Generated();
    const UiQuad* cached = label.Generated().quads().data();
    // Same data pointer and same generator: asking again without a change must reuse the stored
    // quads.
    EXPECT_EQ(label.Generated().quads().data(), cached);
    EXPECT_EQ(&label.Generated(), generated);
    EXPECT_EQ(Font::Default()->rasterizedGlyphs(), rasterized);
    EXPECT_EQ(Font::Default()->atlas().revision(), atlasRevision);

    label.color = Color::green;
    // Colour is stored in the quad corners, so a change that leaves layout alone still has to
    // refresh the quads.
    EXPECT_EQ(label.Generated().quads()[0].corners[0].color, Color::green);
    label.alignment = TextAnchor::UpperRight;
    // Right alignment pushes the two short glyphs across most of the 200 wide rect, so a shift
    // above 100 leaves room for their own width. At a width of 400 the same reasoning allows 200.
    EXPECT_GT(label.Generated().quads()[0].corners[0].position.x,
              first[0].corners[0].position.x + 100.0f);
    RectOf(label.gameObject()).SetSizeDelta({400, 50});
    EXPECT_GT(label.Generated().quads()[0].corners[0].position.x,
              first[0].corners[0].position.x + 200.0f);
    // A canvas scaled up rasterises the glyphs again, sharper.
    canvas.SetScaleFactor(2.0f);
    label.Generated();
    // Exactly two more, one each for "A" and "b". This also shows that the colour, alignment and
    // size changes before it reused the glyphs already in the atlas.
    EXPECT_EQ(Font::Default()->rasterizedGlyphs(), rasterized + 2);
}

TEST_F(TextTest, WithoutAFontLabelsMeasureAsNothingAndItIsLoggedOnce) {
    // SetUp has already obtained a working default font, so this call also has to replace one that
    // is in use.
    Font::SetDefaultFile("/nonexistent/fonts/Missing.ttf");
    // Three labels and two frames give the font several chances to be requested, which makes a
    // repeated error message show up.
    for (int i = 0; i < 3; ++i)
        FitBoth(AddLabel(canvas.gameObject(), "label " + std::to_string(i)).gameObject());
    RunFrames(2);
    for (const Text* label : canvas.GetComponentsInChildren<Text>()) {
        EXPECT_TRUE(Near(SizeOf(*label), {0, 0}));
        std::vector<UiQuad> quads;
        const_cast<Text*>(label)->PopulateQuads(quads);
        EXPECT_TRUE(quads.empty());
        EXPECT_EQ(label->mainTexture(), nullptr);
    }
    // Comparing the whole list of errors, not searching it, is what proves that the message
    // appeared once and that nothing else was logged as an error.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Font \"DejaVu Sans\" not loaded: "
                                       "/nonexistent/fonts/Missing.ttf: cannot be opened"});
}

}  // namespace
}  // namespace engine
