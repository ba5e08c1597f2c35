/*
 * Tests how canvases and immediate-mode controls are turned into vertices, indices and draw
 * commands. Tests set up a small hierarchy, call Build and read the list back; where the GUI pass
 * or the pointer matters, a frame is run before Build. Each quad gives four vertices and six
 * indices, and the tests find a quad by its place in drawing order. Commands split where the clip
 * or the texture changes, so the expected tables pair a clip or a texture with a number of quads.
 */
#include "engine/render/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/gui/gui.hpp"
#include "engine/object/destroy.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

class UIDrawListTest : public testing_support::UiTest {
protected:
    // The area is relative to the parent's lower left corner, so nested images add up their
    // offsets.
    Image& ColouredImage(GameObject& parent, Rect area, Color color) {
        Image& image = MakeImage(parent, "Image", area);
        image.color = color;
        return image;
    }

    // The colour of each quad, in drawing order.
    std::vector<Color32> QuadColours() const {
        std::vector<Color32> out;
        // Steps from quad to quad and takes the colour of the first corner, which stands for the
        // whole quad.
        for (std::size_t i = 0; i < list.vertices().size(); i += 4)
            out.push_back(list.vertices()[i].color);
        return out;
    }

    // One list serves repeated Build calls in a test; each Build replaces what the one before
    // left.
    UIDrawList list;
};

TEST_F(UIDrawListTest, ImagesAreQuadsAtTheirWorldCornersInHierarchyOrder) {
    Canvas& canvas = MakeCanvas();
    Image& back = ColouredImage(canvas.gameObject(), {10, 20, 100, 50}, Color::red);
    // A child of the red image, so it must come after its parent but before the blue sibling.
    ColouredImage(back.gameObject(), {5, 5, 10, 10}, Color::green);
    ColouredImage(canvas.gameObject(), {300, 300, 20, 20}, Color::blue);
    list.Build();
    EXPECT_EQ(QuadColours(), (std::vector<Color32>{Color32(Color::red), Color32(Color::green),
                                                   Color32(Color::blue)}));
    ASSERT_EQ(list.vertices().size(), 12u);
    const auto corner = [&](std::size_t i) {
        return Vector2(list.vertices()[i].x, list.vertices()[i].y);
    };
    // Of a quad's corners, number 0 is the lower left and number 2 the upper right: 10 + 100 and
    // 20 + 50 give {110, 70}. Vertex 4 opens the second quad, at the parent's {10, 20} plus {5,
    // 5}.
    EXPECT_TRUE(testing_support::Near(corner(0), {10, 20}));
    EXPECT_TRUE(testing_support::Near(corner(2), {110, 70}));
    EXPECT_TRUE(testing_support::Near(corner(4), {15, 25}));
    EXPECT_EQ(list.indices().size(), 18u);
    // One clip for all: one command.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_EQ(list.commands()[0].indexCount, 18);
    EXPECT_EQ(list.screenWidth(), Screen::width());
}

// Draws one immediate-mode button a pass.
class OneButton : public Behaviour {
public:
    // The rectangle is measured from the top of the screen, so it spans height - 50 to height - 20
    // when counted from the bottom.
    void OnGUI() override { GUI::Button({10, 20, 150, 30}, "Go"); }
};

TEST_F(UIDrawListTest, TheGuiPassesButtonsAreDrawnOverTheCanvasesShadedByThePointer) {
    Canvas& canvas = MakeCanvas();
    ColouredImage(canvas.gameObject(), {0, 0, 400, 400}, Color::red);
    GameObject::Create("Buttons").AddComponent<OneButton>();
    const auto height = static_cast<float>(Screen::height());
    std::vector<Color32> shades;
    // Away from it, over it, then pressed on it.
    for (const Vector2 pointer : {Vector2{500, 500}, Vector2{50, height - 30}}) {
        input.MovePointer(pointer);
        // The pointer affects the shade through the GUI pass, so a frame has to run between moving
        // it and building the list.
        RunFrames(1);
        list.Build();
        // One quad for the canvas image and one for the button; the button comes last because it
        // is drawn over the canvases.
        ASSERT_EQ(QuadColours().size(), 2u);
        shades.push_back(QuadColours().back());
    }
    // The pointer is still where the loop left it, 30 below the top edge and so inside the button.
    input.Press(KeyCode::Mouse0);
    RunFrames(1);
    list.Build();
    shades.push_back(QuadColours().back());
    EXPECT_NE(shades[0], shades[1]);
    EXPECT_NE(shades[1], shades[2]);
    EXPECT_EQ(QuadColours().front(), Color32(Color::red));
    // From the upper left on the GUI's side, from the lower left in the list.
    const auto corner = [&](std::size_t i) {
        return Vector2(list.vertices()[i].x, list.vertices()[i].y);
    };
    // Vertices 4 to 7 are the button's. Its top edge is 20 below the screen's and its height is
    // 30, hence height - 50 for the lower corner; its right edge is 10 + 150.
    EXPECT_TRUE(testing_support::Near(corner(4), {10, height - 50}));
    EXPECT_TRUE(testing_support::Near(corner(6), {160, height - 20}));
}

TEST_F(UIDrawListTest, CanvasesAreDrawnLowestSortingOrderFirst) {
    // Created neither in ascending nor in descending order, so that creation order cannot pass for
    // sorting: -3, 0, 10 must give green, blue, red.
    ColouredImage(MakeCanvas("Top", 10).gameObject(), {0, 0, 10, 10}, Color::red);
    ColouredImage(MakeCanvas("Bottom", -3).gameObject(), {0, 0, 10, 10}, Color::green);
    ColouredImage(MakeCanvas("Middle", 0).gameObject(), {0, 0, 10, 10}, Color::blue);
    list.Build();
    EXPECT_EQ(QuadColours(), (std::vector<Color32>{Color32(Color::green), Color32(Color::blue),
                                                   Color32(Color::red)}));
}

// All images are white and untextured, which leaves the clip as the one thing that can split
// commands.
TEST_F(UIDrawListTest, MasksClipTheirSubtreeAndStartANewCommandWhereTheClipChanges) {
    Canvas& canvas = MakeCanvas();
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white);
    GameObject& outer = MakeRect(canvas.gameObject(), "Outer", {100, 100, 200, 100});
    outer.AddComponent<Mask>();
    ColouredImage(outer, {0, 0, 10, 10}, Color::white);
    // An image that is not maskable ignores the mask above it, so it interrupts the clipped run
    // with an unclipped command.
    ColouredImage(outer, {20, 0, 10, 10}, Color::white).maskable = false;
    // Nested masks intersect. Inner lies at 250..350 by 150..250 on screen and Outer at 100..300
    // by 100..200, which leaves {250, 150, 50, 50}.
    GameObject& inner = MakeRect(outer, "Inner", {150, 50, 100, 100});
    inner.AddComponent<Mask>();
    ColouredImage(inner, {0, 0, 10, 10}, Color::white);
    // Scissored away, though listed with the rest of its clip.
    ColouredImage(MakeRect(inner, "Away", {-500, -500, 10, 10}), {0, 0, 10, 10}, Color::white);
    // Starts at x 400 on screen, beyond Outer's right edge at 300, so the two clips have no area
    // in common.
    GameObject& far = MakeRect(outer, "Beside", {300, 0, 50, 50});
    far.AddComponent<Mask>();
    ColouredImage(far, {0, 0, 10, 10}, Color::white);
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white);
    list.Build();

    struct Expected {
        bool clipped;
        Rect clip;
        int quads;
    };
    const Expected expected[] = {
        {false, {}, 1}, {true, {100, 100, 200, 100}, 1},
        {false, {}, 1}, {true, {250, 150, 50, 50}, 2},
        {false, {}, 1},
    };
    // The mask beside the outer one overlaps it nowhere: its image is left out.
    ASSERT_EQ(list.commands().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const UIDrawCommand& command = list.commands()[i];
        EXPECT_EQ(command.clipped, expected[i].clipped);
        // The rectangle is compared just for clipped commands; an unclipped one makes no promise
        // about it.
        if (expected[i].clipped) {
            EXPECT_TRUE(testing_support::Near(command.clip, expected[i].clip));
        }
        EXPECT_EQ(command.indexCount, expected[i].quads * 6);
    }
}

TEST_F(UIDrawListTest, GroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    Canvas& canvas = MakeCanvas();
    GameObject& outer = MakeRect(canvas.gameObject(), "Outer", {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& half = ColouredImage(outer, {0, 0, 10, 10}, Color(1, 1, 1, 0.8f));
    GameObject& inner = MakeRect(outer, "Inner", {0, 0, 100, 100});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    ColouredImage(inner, {0, 0, 10, 10}, Color::white);
    GameObject& own = MakeRect(outer, "Own", {0, 0, 100, 100});
    auto& ownGroup = own.AddComponent<CanvasGroup>();
    ownGroup.SetAlpha(0.6f);
    // Cuts the chain above this group: its 0.6 stands alone and is not halved by Outer.
    ownGroup.ignoreParentGroups = true;
    ColouredImage(own, {0, 0, 10, 10}, Color::white);
    GameObject& off = MakeRect(outer, "Disabled group", {0, 0, 100, 100});
    off.AddComponent<CanvasGroup>().SetAlpha(0);
    // A disabled group counts as absent. Its 0 would hide the image, but the image still gets
    // Outer's 0.5.
    off.GetComponent<CanvasGroup>()->SetEnabled(false);
    ColouredImage(off, {0, 0, 10, 10}, Color::white);
    // Invisible: not drawn at all.
    GameObject& hidden = MakeRect(outer, "Hidden", {0, 0, 100, 100});
    hidden.AddComponent<CanvasGroup>().SetAlpha(0);
    ColouredImage(hidden, {0, 0, 10, 10}, Color::white);
    list.Build();
    std::vector<int> alphas;
    for (const Color32& c : QuadColours()) alphas.push_back(c.a);
    // In drawing order: 0.8 x 0.5 x 255 = 102; 0.5 x 0.5 x 255 = 63.75, rounded to 64; 0.6 x 255 =
    // 153; 0.5 x 255 = 127.5, rounded to 128. The hidden image would have added a fifth entry.
    EXPECT_EQ(alphas, (std::vector<int>{102, 64, 153, 128}));
    // The group's alpha must go into the vertices alone. Written back to the image, it would fade
    // it further with each build.
    EXPECT_TRUE(half.color == Color(1, 1, 1, 0.8f)) << "drawing changes nothing";
}

// Each way of switching a graphic off gets a white image or a label, and the one image left on is
// red, so the result shows which of them was drawn.
TEST_F(UIDrawListTest, OnlyActiveEnabledGraphicsDraw) {
    Canvas& canvas = MakeCanvas();
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white).SetEnabled(false);
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white).gameObject().SetActive(false);
    auto& label = MakeRect(canvas.gameObject(), "Label", {0, 0, 100, 30}).AddComponent<Text>();
    label.text = "Hi";
    label.SetEnabled(false);
    // Here the image itself is enabled and active; its canvas being disabled must be enough to
    // leave it out.
    Canvas& off = MakeCanvas("Disabled");
    ColouredImage(off.gameObject(), {0, 0, 10, 10}, Color::white);
    off.SetEnabled(false);
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::red);
    list.Build();
    EXPECT_EQ(QuadColours(), std::vector<Color32>{Color32(Color::red)});
}

TEST_F(UIDrawListTest, APixelPerfectCanvasRoundsItsCorners) {
    for (const bool snap : {false, true}) {
        SCOPED_TRACE(snap);
        Canvas& canvas = MakeCanvas();
        canvas.pixelPerfect = snap;
        // The fractions go to either side of a half, so rounding down or up throughout would fail:
        // 10.4 must become 10 and 20.6 must become 21.
        ColouredImage(canvas.gameObject(), {10.4f, 20.6f, 30, 40}, Color::white);
        list.Build();
        ASSERT_EQ(list.vertices().size(), 4u);
        // A snapped corner must be a whole number exactly, hence the zero tolerance; the other
        // case allows for float error.
        EXPECT_NEAR(list.vertices()[0].x, snap ? 10.0f : 10.4f, snap ? 0.0f : 1e-3f);
        EXPECT_NEAR(list.vertices()[0].y, snap ? 21.0f : 20.6f, snap ? 0.0f : 1e-3f);
        // Removed at once, since a canvas left from the first pass would add its quad to the
        // second one's four vertices.
        DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(UIDrawListTest, GraphicsSampleTheirTexturesAndACommandEndsWhereTheTextureChanges) {
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is not installed";
    // 40 x 20 pixels, of which the sprite takes x 20..40 at full height. Its u therefore runs from
    // 20 / 40 = 0.5 to 1 and its v from 0 to 1.
    auto& picture = *Assets::Add(std::make_unique<Texture2D>("Picture", 40, 20));
    // The right half of the picture.
    auto& half = *Assets::Add(std::make_unique<Sprite>("Half", picture, Rect(20, 0, 20, 20)));
    Canvas& canvas = MakeCanvas();
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white);
    ColouredImage(canvas.gameObject(), {10, 0, 10, 10}, Color::white);
    Image& pictured = ColouredImage(canvas.gameObject(), {20, 30, 50, 60}, Color::white);
    pictured.sprite = &half;
    // One quad per glyph: 2 for the first word and 5 for the second, the 7 expected of the atlas
    // command.
    for (const char* words : {"Hi", "there"}) {
        auto& label =
            MakeRect(canvas.gameObject(), "Label", {0, 100, 200, 30}).AddComponent<Text>();
        label.text = words;
    }
    // Untextured like the first two images, but not next to them. It needs a command of its own,
    // as merging them would change the drawing order.
    ColouredImage(canvas.gameObject(), {0, 0, 10, 10}, Color::white);
    list.Build();

    struct Expected {
        const Texture2D* texture;
        int quads;
    };
    // Neighbours with one texture share a command; the two labels share the font's atlas.
    const Expected expected[] = {
        {nullptr, 2}, {&picture, 1}, {&Font::Default()->atlas(), 7}, {nullptr, 1}};
    ASSERT_EQ(list.commands().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.commands()[i].texture, expected[i].texture);
        EXPECT_EQ(list.commands()[i].indexCount, expected[i].quads * 6);
    }
    // The sprite's quad samples its part of the picture.
    const UIVertex& lowerLeft = list.vertices()[8];
    // The picture's quad is the third, so its vertices are 8 to 11 and its upper right corner is
    // 10.
    const UIVertex& upperRight = list.vertices()[10];
    EXPECT_TRUE(testing_support::Near({lowerLeft.x, lowerLeft.y}, {20, 30}));
    EXPECT_TRUE(testing_support::Near({lowerLeft.u, lowerLeft.v}, {0.5f, 0}));
    EXPECT_TRUE(testing_support::Near({upperRight.x, upperRight.y}, {70, 90}));
    EXPECT_TRUE(testing_support::Near({upperRight.u, upperRight.v}, {1, 1}));
}

TEST_F(UIDrawListTest, ALabelsGlyphsLieInItsScreenRectInTheirRunsColours) {
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is not installed";
    Canvas& canvas = MakeCanvas();
    // The scale applies to offsets and sizes alike. The label's corner is (50 + 10, 40 + 10) x 2 =
    // (120, 100) and its size (150, 40) x 2 = (300, 80).
    canvas.SetScaleFactor(2);
    GameObject& panel = MakeRect(canvas.gameObject(), "Panel", {50, 40, 200, 100});
    auto& label = MakeRect(panel, "Label", {10, 10, 150, 40}).AddComponent<Text>();
    label.text = "<color=#ff0000>Red</color> blue";
    // Colours the text outside the tag; the tagged run must keep its own red instead.
    label.color = Color::blue;
    label.fontSize = 20;
    list.Build();
    // Without any vertices the bounds check in the loop below would pass without testing anything.
    ASSERT_FALSE(list.vertices().empty());
    // Under a canvas of scale 2 the label covers x 120..420, y 100..180 on screen.
    bool red = false;
    bool blue = false;
    for (const UIVertex& v : list.vertices()) {
        EXPECT_TRUE(v.x >= 120 && v.x <= 420 && v.y >= 100 && v.y <= 180)
            << testing_support::Show(Vector2(v.x, v.y));
        red = red || v.color == Color32(255, 0, 0, 255);
        blue = blue || v.color == Color32(Color::blue);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

// Texture coordinates are fractions of the atlas size, so growth makes earlier ones wrong: texel
// 64 is at 0.25 in an atlas 256 wide but at 0.125 in one of 512. The first label is drawn before
// the second makes the atlas grow, and its quad must still end up with the new fractions.
TEST_F(UIDrawListTest, QuadsMadeBeforeALabelGrewTheAtlasFitItsNewSize) {
    ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is not installed";
    // Held by reference, so that the size read after Build is the current one.
    const Texture2D& atlas = Font::Default()->atlas();
    Canvas& canvas = MakeCanvas();
    auto& first = MakeRect(canvas.gameObject(), "First", {0, 0, 300, 40}).AddComponent<Text>();
    first.text = "a";
    // Glyphs this large and this many cannot share the atlas's first size.
    auto& second =
        MakeRect(canvas.gameObject(), "Second", {0, 100, 4000, 300}).AddComponent<Text>();
    second.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    second.fontSize = 150;
    // Holds the atlas's area. It is taken before Build because the glyphs are added during that
    // call.
    const int sideBefore = atlas.width * atlas.height;
    list.Build();
    ASSERT_GT(atlas.width * atlas.height, sideBefore) << "the atlas did not grow";
    // The first label's quad, as drawn, against the same quad laid out for the atlas as it is.
    ASSERT_FALSE(first.Generated().quads().empty());
    const UiQuad::Corner& expected = first.Generated().quads()[0].corners[2];
    ASSERT_GE(list.vertices().size(), 4u);
    // The first label comes first in the hierarchy, so vertex 2 is corner 2 of its single glyph.
    const UIVertex& drawn = list.vertices()[2];
    EXPECT_TRUE(testing_support::Near({drawn.u, drawn.v}, expected.uv, 1e-6f));
}

}  // namespace
}  // namespace engine
