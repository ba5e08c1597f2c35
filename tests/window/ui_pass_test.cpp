// The UI pass as it reaches the screen: images at their rects, sprites in
// their texture's colours, labels in their font, canvases in their sorting
// order over the 3D pass, masks, group alpha and the scaler.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"
#include "window_fixture.hpp"

namespace window_testing {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Rect;

// Each channel is fully on or off, so tinting and blending results can be worked out by hand.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};

// Builds small UI trees, draws them with Show() and reads pixels back. Coordinates count from the
// window's lower left, and without a scaler one UI unit is one pixel, so a rect's numbers can be
// used as pixel positions directly.
class UiPassTest : public WindowTest {
protected:
    // Call order matters as well as the argument: canvases with equal sorting orders are stacked
    // by when they were enabled, the later one on top.
    engine::Canvas& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = GameObject::CreateUI("Canvas");
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A rect anchored at its parent's lower left covering `area` from there.
    GameObject& MakeRect(GameObject& parent, Rect area) {
        GameObject& object = GameObject::CreateUI("Rect", &parent);
        // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
        auto& rect = static_cast<engine::RectTransform&>(object.transform());
        rect.SetAnchorMin(engine::Vector2::zero);
        rect.SetAnchorMax(engine::Vector2::zero);
        rect.SetPivot(engine::Vector2::zero);
        // With both anchors on the same point the size delta is the size itself, and the pivot at
        // zero makes the anchored position the lower left corner. Spread anchors would add the
        // parent's size to it.
        rect.SetSizeDelta(area.Size());
        rect.SetAnchoredPosition(area.Position());
        return object;
    }

    engine::Image& MakeImage(GameObject& parent, Rect area, Color color) {
        auto& image = MakeRect(parent, area).AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    engine::Color32 Sky() const { return Bytes(engine::RenderSettings::skyColor()); }

    // A texture painted by a function of the pixel (from the lower left).
    template <class Paint>
    engine::Texture2D& Picture(int width, int height, Paint paint) {
        // The counter gives each asset its own name, so pictures made in one test do not collide.
        auto& texture = *engine::Assets::Add(std::make_unique<engine::Texture2D>(
            "Picture " + std::to_string(++pictures_), width, height));
        // Fills row by row from the bottom at index y * width + x: in a picture 40 wide, pixel
        // (20, 10) is entry 420.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)] = Bytes(paint(x, y));
        return texture;
    }

    // The area is given in texture pixels from the lower left. A zero border leaves the sprite
    // without fixed edges; the sliced test passes one.
    engine::Sprite& SpriteOf(engine::Texture2D& texture, Rect area,
                             engine::Vector4 border = engine::Vector4::zero) {
        return *engine::Assets::Add(std::make_unique<engine::Sprite>(
            "Sprite " + std::to_string(++pictures_), texture, area, border));
    }

    // A label over a white backdrop covering the window.
    engine::Text& Label(Rect area, std::string words, Color color = Color::black) {
        // Each call makes a canvas of its own, so a test that loops has to destroy label.canvas()
        // to remove both the backdrop and the words.
        engine::Canvas& canvas = MakeCanvas();
        // Made before the label so that it lies beneath it. White gives the Dark, Reddish and
        // Bluish tests a background that none of them matches.
        MakeImage(canvas.gameObject(), {0, 0, kWidth, kHeight}, Color::white);
        auto& label = MakeRect(canvas.gameObject(), area).AddComponent<engine::Text>();
        label.text = std::move(words);
        label.color = color;
        label.fontSize = 24;
        return label;
    }

    // The box around the pixels of the last frame that pass the test; empty when none do.
    template <class Test>
    Rect BoxOf(Test test) const {
        // The minima start too high and the maxima too low, so the first matching pixel replaces
        // all four.
        int xMin = kWidth, yMin = kHeight, xMax = -1, yMax = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (!test(Pixel(x, y))) continue;
                xMin = std::min(xMin, x);
                yMin = std::min(yMin, y);
                xMax = std::max(xMax, x);
                yMax = std::max(yMax, y);
            }
        }
        // Still -1 when nothing matched, as a real column is at least 0. The empty rect has width
        // 0, which callers test for.
        if (xMax < 0) return {};
        // The maxima are the last matching pixels while a rect ends at its outer edge, hence the +
        // 1: a single match at (5, 7) gives x 5..6 and y 7..8, one wide and one high.
        return Rect::MinMaxRect(static_cast<float>(xMin), static_cast<float>(yMin),
                                static_cast<float>(xMax + 1), static_cast<float>(yMax + 1));
    }

    // The limits leave room for softened glyph edges, but pale edge pixels are not counted, so a
    // box can come out slightly smaller than the drawn text.
    static bool Dark(Color32 c) { return c.r < 100 && c.g < 100 && c.b < 100; }
    static bool Reddish(Color32 c) { return c.r > 200 && c.g < 90 && c.b < 90; }
    static bool Bluish(Color32 c) { return c.b > 200 && c.r < 90 && c.g < 90; }

private:
    // Shared by Picture and SpriteOf, so textures and sprites draw their numbers from one
    // sequence.
    int pictures_ = 0;
};

// Puts the measured box into failure messages, where the bare numbers of a comparison would not
// show how the text was placed.
std::string Describe(const Rect& r) {
    return "x " + std::to_string(r.XMin()) + ".." + std::to_string(r.XMax()) + ", y " +
           std::to_string(r.YMin()) + ".." + std::to_string(r.YMax());
}

TEST_F(UiPassTest, AButtonShowsItsColourAtItsRectAndNowhereElse) {
    engine::Canvas& canvas = MakeCanvas();
    // Covers x 40..140 and y 30..80.
    engine::Image& face = MakeImage(canvas.gameObject(), {40, 30, 100, 50}, kGreen);
    // A button nobody points at must leave its image's colour as it is.
    face.gameObject().AddComponent<engine::Button>();
    Show();
    // The two inside probes sit just within opposite corners, and the four outside ones lie about
    // two pixels beyond each side, so a rect shifted or scaled by a few pixels fails.
    EXPECT_TRUE(Near(Pixel(41, 31), Bytes(kGreen)));
    EXPECT_TRUE(Near(Pixel(138, 78), Bytes(kGreen)));
    for (const auto& [x, y] : {std::pair{38, 55}, {142, 55}, {90, 28}, {90, 82}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), Sky()));
    }
}

TEST_F(UiPassTest, TheUiCoversTheScene) {
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    engine::RenderSettings::ambientLight = Color::white;
    GameObject& cube = engine::Primitives::Create(engine::PrimitiveType::Cube);
    cube.transform().SetPosition({0, 0, 2});
    // Covers x 150..170 and y 110..130 round the window's centre, small enough for the cube to
    // show beside it.
    MakeImage(MakeCanvas().gameObject(), {150, 110, 20, 20}, kBlue);
    Show();
    EXPECT_TRUE(Near(Pixel(160, 120), Bytes(kBlue)));
    // The white cube still shows around the image.
    EXPECT_TRUE(Near(Pixel(140, 120), engine::Color32(255, 255, 255, 255)));
}

TEST_F(UiPassTest, AHigherSortingOrderCoversTheCanvasesBelow) {
    struct Case {
        int redOrder;
        int blueOrder;
        bool blueMadeFirst;
        Color top;
    };
    const Case cases[] = {
        {1, 0, false, kRed},
        {0, 1, false, kBlue},
        {-5, -6, true, kRed},
        // A tie goes to the canvas enabled later.
        {0, 0, false, kBlue},
        {0, 0, true, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("red " + std::to_string(c.redOrder) + ", blue " + std::to_string(c.blueOrder) +
                     (c.blueMadeFirst ? ", blue made first" : ""));
        // Ties depend on creation order, so blue is made before or after red as the case asks;
        // null means that it is still to be made.
        engine::Canvas* blue = c.blueMadeFirst ? &MakeCanvas(c.blueOrder) : nullptr;
        engine::Canvas& red = MakeCanvas(c.redOrder);
        if (blue == nullptr) blue = &MakeCanvas(c.blueOrder);
        MakeImage(red.gameObject(), {0, 0, 200, 200}, kRed);
        MakeImage(blue->gameObject(), {100, 100, 200, 140}, kBlue);
        Show();
        // Red spans 0..200 both ways and blue starts at 100, so (150, 150) lies in the overlap and
        // shows the winner. The next two probes lie in one image each and show that both were
        // drawn.
        EXPECT_TRUE(Near(Pixel(150, 150), Bytes(c.top)));
        EXPECT_TRUE(Near(Pixel(50, 50), Bytes(kRed)));
        EXPECT_TRUE(Near(Pixel(250, 220), Bytes(kBlue)));
        // Both canvases go before the next case, since either would cover or mix with the new
        // pair.
        engine::DestroyImmediate(&red.gameObject());
        engine::DestroyImmediate(&blue->gameObject());
    }
}

TEST_F(UiPassTest, AMaskClipsTheGraphicsUnderIt) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& frame = MakeImage(canvas.gameObject(), {50, 50, 100, 100}, kGreen);
    // The mask clips to its object's rect, here x and y 50..150, and the object's own green image
    // stays visible.
    frame.gameObject().AddComponent<engine::Mask>();
    // Hangs out of the mask on every side.
    MakeImage(frame.gameObject(), {-30, 20, 160, 40}, kRed);
    // Not maskable: shows in full.
    engine::Image& free = MakeImage(frame.gameObject(), {20, -40, 20, 180}, kBlue);
    // This strip reaches from y 10 to 190 on screen, past the mask at both ends, so it shows
    // whether the flag is respected.
    free.maskable = false;
    Show();
    // Red would span x 20..180 at y 70..110 if unclipped. The probes at 60 and 140 lie inside the
    // mask, and those at 45 and 155 lie in the red but outside the mask, so they must show sky.
    EXPECT_TRUE(Near(Pixel(60, 90), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(140, 90), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(45, 90), Sky()));
    EXPECT_TRUE(Near(Pixel(155, 90), Sky()));
    // Above the red bar and still inside the mask, so the mask's own image shows.
    EXPECT_TRUE(Near(Pixel(60, 120), Bytes(kGreen)));
    // Below and above the mask, where only an unclipped strip can be.
    EXPECT_TRUE(Near(Pixel(80, 30), Bytes(kBlue)));
    EXPECT_TRUE(Near(Pixel(80, 170), Bytes(kBlue)));
    // A disabled mask clips nothing.
    frame.gameObject().GetComponent<engine::Mask>()->SetEnabled(false);
    Show();
    // The same pixel showed sky while the mask was on.
    EXPECT_TRUE(Near(Pixel(45, 90), Bytes(kRed)));
}

TEST_F(UiPassTest, MasksInsideMasksClipToTheirOverlap) {
    engine::Canvas& canvas = MakeCanvas();
    // Neither mask has an image, so clipping has to work from the rects alone.
    GameObject& outer = MakeRect(canvas.gameObject(), {40, 40, 120, 120});
    outer.AddComponent<engine::Mask>();
    // Offsets count from the outer rect: x 40 + 60 = 100 to 220, y 40 - 20 = 20 to 100. It sticks
    // out to the right and below, so neither mask contains the other.
    GameObject& inner = MakeRect(outer, {60, -20, 120, 80});
    inner.AddComponent<engine::Mask>();
    // Larger than both masks on every side, so the edges seen are those of the clipping and not of
    // the image.
    MakeImage(inner, {-100, -100, 400, 400}, kRed);
    Show();
    // The overlap is x 100..160, y 40..100 on screen.
    EXPECT_TRUE(Near(Pixel(130, 70), Bytes(kRed)));
    // One probe 5 pixels beyond each side of the overlap. Each lies inside one mask but outside
    // the other, so using only the nearest or only the outermost mask would paint some of them
    // red.
    for (const auto& [x, y] : {std::pair{95, 70}, {165, 70}, {130, 35}, {130, 105}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_TRUE(Near(Pixel(x, y), Sky()));
    }
}

TEST_F(UiPassTest, CanvasGroupAlphaFadesEverythingUnderIt) {
    struct Case {
        const char* name;
        float outer;
        float inner;
        bool innerIgnoresParents;
        // What the image should end up with: the product of the groups above it, as in 0.5 * 0.5 =
        // 0.25, unless the inner group ignores its parents and its own 0.6 stands alone.
        float alpha;
    };
    const Case cases[] = {
        {"opaque", 1, 1, false, 1},
        {"outer half", 0.5f, 1, false, 0.5f},
        {"stacked", 0.5f, 0.5f, false, 0.25f},
        {"inner ignores the outer", 0.2f, 0.6f, true, 0.6f},
        {"hidden", 0, 1, false, 0},
    };
    const engine::Color32 sky = Sky();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = MakeCanvas();
        GameObject& outer = MakeRect(canvas.gameObject(), {0, 0, 320, 240});
        outer.AddComponent<engine::CanvasGroup>().SetAlpha(c.outer);
        GameObject& inner = MakeRect(outer, {0, 0, 320, 240});
        auto& group = inner.AddComponent<engine::CanvasGroup>();
        group.SetAlpha(c.inner);
        // Cuts the inner group off from the outer one; without it the fourth case would come to
        // 0.2 * 0.6 = 0.12.
        group.ignoreParentGroups = c.innerIgnoresParents;
        MakeImage(inner, {100, 100, 50, 50}, kRed);
        Show();
        // Mixes one channel: the sky's byte weighted by 1 - alpha plus the image's 0..1 value
        // scaled to 255 and weighted by alpha. With alpha 0.25 the red channel gains 63.75 on top
        // of three quarters of the sky's, and the sum is rounded.
        const auto blend = [&](uint8_t from, float to) {
            return static_cast<uint8_t>(std::lround(from * (1 - c.alpha) + to * 255 * c.alpha));
        };
        EXPECT_TRUE(Near(Pixel(125, 125),
                         engine::Color32(blend(sky.r, 1), blend(sky.g, 0), blend(sky.b, 0), 255)));
        engine::DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(UiPassTest, TheScalerMapsTheReferenceResolutionOntoTheWindow) {
    engine::Canvas& canvas = MakeCanvas();
    // Twice the window's 320 by 240, so a unit becomes half a pixel and the image ends at x 160, y
    // 120.
    canvas.SetReferenceResolution({640, 480});
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    // A quarter of the reference screen from its lower left is a quarter of the window.
    MakeImage(canvas.gameObject(), {0, 0, 320, 240}, kRed);
    Show();
    // The two probes lie 5 pixels inside and outside the scaled corner; unscaled, the image would
    // fill the window and the second one would be red.
    EXPECT_TRUE(Near(Pixel(155, 115), Bytes(kRed)));
    EXPECT_TRUE(Near(Pixel(165, 125), Sky()));
}

TEST_F(UiPassTest, InactiveOrDisabledImagesAndLabelsDrawNothing) {
    engine::Canvas& canvas = MakeCanvas();
    // Three ways of being switched off, side by side at x 0..50, 60..110 and 120..170: a disabled
    // image, an inactive object and a disabled label. The probes are the middles of those rects.
    MakeImage(canvas.gameObject(), {0, 0, 50, 50}, kRed).SetEnabled(false);
    MakeImage(canvas.gameObject(), {60, 0, 50, 50}, kRed).gameObject().SetActive(false);
    GameObject& label = MakeRect(canvas.gameObject(), {120, 0, 50, 50});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "Hello";
    text.color = kRed;
    text.fontSize = 40;
    // Disabled only after its words, colour and size are set, so it would have something to draw
    // if the flag were ignored.
    text.SetEnabled(false);
    Show();
    for (const int x : {25, 85, 145}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Near(Pixel(x, 25), Sky()));
    }
}

TEST_F(UiPassTest, ASpriteImageShowsItsPartOfItsTextureInTheTexturesColours) {
    // Quarters: red lower left, green upper left, blue lower right, yellow upper right.
    engine::Texture2D& quarters = Picture(40, 20, [](int x, int y) {
        // Column 20 and row 10 are the first of the right and upper halves, so the four quarters
        // are equal.
        if (x < 20) return y < 10 ? kRed : kGreen;
        return y < 10 ? kBlue : kYellow;
    });
    struct Case {
        const char* name;
        Rect spriteArea;
        Color tint;
        // Expected at one probe near each corner of the image, whatever part of the texture the
        // sprite takes.
        Color lowerLeft, upperLeft, lowerRight, upperRight;
    };
    // The tint multiplies channel by channel: red keeps red, turns green and blue to black, and
    // leaves only the red of yellow.
    const Case cases[] = {
        {"the whole texture", {0, 0, 40, 20}, Color::white, kRed, kGreen, kBlue, kYellow},
        {"its right half", {20, 0, 20, 20}, Color::white, kBlue, kYellow, kBlue, kYellow},
        {"its upper half", {0, 10, 40, 10}, Color::white, kGreen, kGreen, kYellow, kYellow},
        {"tinted by the image's colour",
         {0, 0, 40, 20},
         kRed,
         kRed,
         Color::black,
         Color::black,
         kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Canvas& canvas = MakeCanvas();
        // x 60..260, y 40..200 on screen.
        engine::Image& image = MakeImage(canvas.gameObject(), {60, 40, 200, 160}, c.tint);
        image.sprite = &SpriteOf(quarters, c.spriteArea);
        Show();
        // Each probe is 20 pixels in from two sides. With the whole texture stretched to 200 by
        // 160, a texture pixel is 5 wide and 8 high, so (80, 60) falls on x 4, y 2.5, in the red
        // quarter.
        EXPECT_TRUE(Near(Pixel(80, 60), Bytes(c.lowerLeft)));
        EXPECT_TRUE(Near(Pixel(80, 180), Bytes(c.upperLeft)));
        EXPECT_TRUE(Near(Pixel(240, 60), Bytes(c.lowerRight)));
        EXPECT_TRUE(Near(Pixel(240, 180), Bytes(c.upperRight)));
        // A sprite of the whole texture keeps its edges: nothing of the far side
        // wraps round into them. (A part of an atlas blends with its neighbours
        // there, as filtering does.)
        if (c.spriteArea == Rect(0, 0, 40, 20)) {
            // One pixel in from the corner. The wider tolerance lets filtering soften the edge,
            // but a blend with the opposite side would still go past it.
            EXPECT_TRUE(Near(Pixel(61, 41), Bytes(c.lowerLeft), 24));
        }
        EXPECT_TRUE(Near(Pixel(58, 120), Sky()));
        engine::DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(UiPassTest, ASlicedSpriteKeepsItsCornersAtTheirSizeAndStretchesItsMiddle) {
    // 30 x 30: red corners of 10 x 10, green edges, a blue middle.
    engine::Texture2D& frame = Picture(30, 30, [](int x, int y) {
        // True for the outer ten columns, 0..9 and 20..29. Both flags together make a corner, one
        // alone an edge, and neither the middle.
        const bool sideX = x < 10 || x >= 20;
        const bool sideY = y < 10 || y >= 20;
        if (sideX && sideY) return kRed;
        return sideX || sideY ? kGreen : kBlue;
    });
    // The border of 10 on each side matches the painted corners, so the slices run exactly along
    // the colour changes.
    engine::Sprite& sprite = SpriteOf(frame, {0, 0, 30, 30}, {10, 10, 10, 10});
    struct Case {
        engine::Image::Type type;
        int x, y;
        Color color;
    };
    // The image covers x 60..260, y 40..200.
    const Case cases[] = {
        {engine::Image::Type::Sliced, 65, 45, kRed},
        {engine::Image::Type::Sliced, 255, 195, kRed},
        {engine::Image::Type::Sliced, 160, 45, kGreen},
        {engine::Image::Type::Sliced, 65, 120, kGreen},
        {engine::Image::Type::Sliced, 90, 70, kBlue},
        {engine::Image::Type::Sliced, 160, 120, kBlue},
        // Stretched whole, a corner takes a third of each side.
        {engine::Image::Type::Simple, 90, 70, kRed},
        {engine::Image::Type::Simple, 160, 70, kGreen},
    };
    // The same point tells the two types apart: (90, 70) is 30 pixels in from both sides. Sliced,
    // the corner ends after 10 and the middle is blue; simple, a corner takes 200 / 3 by 160 / 3,
    // about 67 by 53, and the point is still red.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type == engine::Image::Type::Sliced ? "sliced at " : "simple at ") +
                     std::to_string(c.x) + ", " + std::to_string(c.y));
        engine::Canvas& canvas = MakeCanvas();
        engine::Image& image = MakeImage(canvas.gameObject(), {60, 40, 200, 160}, Color::white);
        image.sprite = &sprite;
        image.type = c.type;
        Show();
        EXPECT_TRUE(Near(Pixel(c.x, c.y), Bytes(c.color)));
        engine::DestroyImmediate(&canvas.gameObject());
    }
}

TEST_F(UiPassTest, ATextureIsDrawnAgainWithNewPixelsOnceMarkedChanged) {
    engine::Texture2D& texture = Picture(4, 4, [](int, int) { return kRed; });
    engine::Image& image = MakeImage(MakeCanvas().gameObject(), {100, 100, 50, 50}, Color::white);
    image.sprite = &SpriteOf(texture, {0, 0, 4, 4});
    Show();
    EXPECT_TRUE(Near(Pixel(125, 125), Bytes(kRed)));
    // Writes the pixels directly, without telling the texture.
    for (Color32& pixel : texture.pixels) pixel = Bytes(kBlue);
    // Uploaded once: the copy on the card stands until the texture says it changed.
    Show();
    // Red is wanted here: it shows that the pass keeps its copy instead of sending the texture
    // again for each frame. Code that edits pixels has to call MarkChanged() to see the result.
    EXPECT_TRUE(Near(Pixel(125, 125), Bytes(kRed)));
    texture.MarkChanged();
    Show();
    EXPECT_TRUE(Near(Pixel(125, 125), Bytes(kBlue)));
}

TEST_F(UiPassTest, ATextLabelDrawsDarkPixelsInsideItsRectOnly) {
    // Fatal, as the label has nothing to draw its words with when there is no default font.
    ASSERT_NE(engine::Font::Default(), nullptr) << "DejaVu Sans is not installed";
    // x 40..280, y 80..160.
    const Rect area{40, 80, 240, 80};
    Label(area, "Gorlanveil by the sea, a fishing village");
    Show();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!Dark(Pixel(x, y))) continue;
            const bool in = x >= 40 && x < 280 && y >= 80 && y < 160;
            // The conditional yields one of the two counters itself, so the increment lands in the
            // right one.
            ++(in ? inside : outside);
        }
    }
    // A loose lower limit that shows words were drawn at all; without it an empty label would pass
    // the check for stray pixels.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Wrapped at the rect's width: more than one line, all within it.
    const Rect box = BoxOf(Dark);
    // More than 40 pixels is higher than a single line of size 24, so the words must have wrapped.
    EXPECT_GT(box.height, 40) << Describe(box);
}

TEST_F(UiPassTest, ALabelIsPlacedInItsRectByItsAlignment) {
    ASSERT_NE(engine::Font::Default(), nullptr) << "DejaVu Sans is not installed";
    struct Case {
        const char* name;
        engine::TextAnchor alignment;
        // Where the text's box should sit in the rect, as a fraction of the room left.
        float across, up;
    };
    const Case cases[] = {
        {"upper left", engine::TextAnchor::UpperLeft, 0, 1},
        {"middle centre", engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {"lower right", engine::TextAnchor::LowerRight, 1, 0},
    };
    // Much larger than the short word, so the three alignments give places far apart compared with
    // the tolerances.
    const Rect area{20, 20, 280, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text& label = Label(area, "Bait");
        label.alignment = c.alignment;
        Show();
        const Rect box = BoxOf(Dark);
        // Fatal, because an empty box would make the expected positions below meaningless.
        ASSERT_GT(box.width, 0);
        // The room left is the rect's size less the box's, and the fraction says how much of it
        // lies to the left. For a box 50 wide, the centre case expects 20 + (280 - 50) * 0.5 =
        // 135.
        const float x = area.XMin() + (area.width - box.width) * c.across;
        // Heights count from the bottom, so a fraction of 1 puts the box at the top of the rect
        // and 0 at its foot.
        const float y = area.YMin() + (area.height - box.height) * c.up;
        // The glyphs' own side bearings and the line's descent leave a few pixels.
        EXPECT_NEAR(box.XMin(), x, 8) << Describe(box);
        EXPECT_NEAR(box.YMin(), y, 10) << Describe(box);
        // Removes the backdrop with the words, so the next case measures its own text alone.
        engine::DestroyImmediate(&label.canvas()->gameObject());
    }
}

TEST_F(UiPassTest, RichTextColourTagsColourTheirRunsUnlessRichTextIsOff) {
    ASSERT_NE(engine::Font::Default(), nullptr) << "DejaVu Sans is not installed";
    // Runs the same string both ways, so only the flag can explain the difference.
    for (const bool rich : {true, false}) {
        SCOPED_TRACE(rich ? "rich text" : "plain text");
        engine::Text& label =
            Label({10, 100, 300, 40}, "<color=#ff0000>MMM</color> <color=#0000ff>MMM</color>");
        // Keeps the words on one line. The plain run also spells out the tags and is much longer,
        // and in the rich run a wrap could put blue below red and upset the left-to-right check.
        label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        label.richText = rich;
        Show();
        const Rect red = BoxOf(Reddish);
        const Rect blue = BoxOf(Bluish);
        if (rich) {
            ASSERT_GT(red.width, 0);
            ASSERT_GT(blue.width, 0);
            // The red run must end before the blue one begins, which also shows that each tag
            // colours its own letters and stops at its closing tag.
            EXPECT_LT(red.XMax(), blue.XMin()) << Describe(red) << " / " << Describe(blue);
            // The label is black by default, so dark pixels could only come from text outside the
            // coloured runs, such as the tags; the space between the runs draws nothing.
            EXPECT_EQ(BoxOf(Dark).width, 0) << "the tags are not shown";
        } else {
            // With the flag off the tags are ordinary characters in the label's own colour, so
            // neither red nor blue may appear.
            EXPECT_EQ(red.width, 0);
            EXPECT_EQ(blue.width, 0);
            EXPECT_GT(BoxOf(Dark).width, 0) << "the tags are shown as they are written";
        }
        engine::DestroyImmediate(&label.canvas()->gameObject());
    }
}

}  // namespace
}  // namespace window_testing
