/*
 * Checks the quads an image hands out for drawing: where their corners lie and which part of the
 * atlas they show. Each test sets the fixture's image to one way of drawing, asks for its quads
 * afresh and compares them with the rect and the sprite. Simple images and bars give one quad,
 * sliced ones up to nine. For radial fills, whose split into quads is left open, the test checks
 * covered points, texture coordinates and total area instead.
 */
#include "engine/ui/image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/render/texture_2d.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing_support::Near;

// A 100 x 50 image (its rect from (0, 0) to (100, 50)) and a 64 x 32 atlas
// holding a 30 x 20 sprite at (10, 4) from its lower left.
class ImageTest : public testing_support::UiTest {
protected:
    // The order of the members matters: the image needs the canvas and the sprite the atlas, and
    // members are initialised as declared. Assets takes over the texture and the sprite, so the
    // fixture holds plain references.
    ImageTest()
        : canvas(MakeCanvas()),
          image(MakeImage(canvas.gameObject(), "Image", {0, 0, 100, 50})),
          atlas(*Assets::Add(std::make_unique<Texture2D>("Atlas", 64, 32))),
          sprite(*Assets::Add(std::make_unique<Sprite>("Panel", atlas, Rect(10, 4, 30, 20)))) {
        image.sprite = &sprite;
    }

    std::vector<UiQuad> Quads() {
        std::vector<UiQuad> quads;
        image.PopulateQuads(quads);
        return quads;
    }

    Canvas& canvas;
    Image& image;
    Texture2D& atlas;
    Sprite& sprite;
};

// The area a quad covers (its corners in order, a triangle repeating one).
float Area(const UiQuad& quad) {
    // Sums the cross products of neighbouring corners, which is twice the area with a sign set by
    // the winding. The corners (0, 0), (0, 50), (100, 50), (100, 0) give -10000, so 5000. A
    // repeated corner adds zero.
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = quad.corners[static_cast<std::size_t>(i)].position;
        const Vector2 b = quad.corners[static_cast<std::size_t>((i + 1) % 4)].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

TEST_F(ImageTest, ASimpleImageStretchesItsSpriteOverTheRect) {
    const std::vector<UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const UiQuad& quad = quads[0];
    // The corners run lower left, upper left, upper right, lower right.
    EXPECT_TRUE(Near(quad.corners[0].position, {0, 0}));
    EXPECT_TRUE(Near(quad.corners[0].uv, {10.0f / 64, 4.0f / 32}));
    EXPECT_TRUE(Near(quad.corners[1].position, {0, 50}));
    EXPECT_TRUE(Near(quad.corners[1].uv, {10.0f / 64, 24.0f / 32}));
    EXPECT_TRUE(Near(quad.corners[2].position, {100, 50}));
    EXPECT_TRUE(Near(quad.corners[2].uv, {40.0f / 64, 24.0f / 32}));
    EXPECT_TRUE(Near(quad.corners[3].position, {100, 0}));
    EXPECT_EQ(quad.corners[3].color, Color::white);
    EXPECT_EQ(image.mainTexture(), &atlas);

    // Keeping the sprite's 3:2 shape in the 2:1 rect: 75 wide, centred by the pivot.
    RectOf(image.gameObject()).SetPivot({0.5f, 0.5f});
    image.preserveAspect = true;
    const UiQuad kept = Quads().at(0);
    // Positions are measured from the pivot, so a 75 x 50 quad about the centre runs from -37.5 to
    // 37.5 and from -25 to 25.
    EXPECT_TRUE(Near(kept.corners[0].position, {-37.5f, -25}));
    EXPECT_TRUE(Near(kept.corners[2].position, {37.5f, 25}));

    // Without a sprite the rect is drawn in plain colour.
    image.sprite = nullptr;
    image.color = Color::red;
    const UiQuad plain = Quads().at(0);
    EXPECT_TRUE(Near(plain.corners[0].uv, {0, 0}));
    EXPECT_TRUE(Near(plain.corners[2].uv, {1, 1}));
    EXPECT_EQ(plain.corners[1].color, Color::red);
    EXPECT_EQ(image.mainTexture(), nullptr);
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    // Borders: left 5, bottom 6, right 7, top 8 pixels, at 50 pixels a unit (twice as wide on
    // screen).
    sprite.border = {5, 6, 7, 8};
    sprite.pixelsPerUnit = 50.0f;
    image.type = Image::Type::Sliced;
    const std::vector<UiQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // On screen the borders are 10, 12, 14 and 16: the right column starts at 100 - 14 = 86 and
    // the top row at 50 - 16 = 34.
    const float xs[] = {0, 10, 86, 100};
    const float ys[] = {0, 12, 34, 50};
    // The texture is cut at the border's own pixels, not the doubled ones: across at 10, 10 + 5,
    // 40 - 7 and 40, up at 4, 4 + 6, 24 - 8 and 24.
    const float us[] = {10.0f / 64, 15.0f / 64, 33.0f / 64, 40.0f / 64};
    const float vs[] = {4.0f / 32, 10.0f / 32, 16.0f / 32, 24.0f / 32};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const UiQuad& quad =
                quads.at(static_cast<std::size_t>(row) * 3 + static_cast<std::size_t>(column));
            EXPECT_TRUE(Near(quad.corners[0].position, {xs[column], ys[row]}));
            EXPECT_TRUE(Near(quad.corners[2].position, {xs[column + 1], ys[row + 1]}));
            EXPECT_TRUE(Near(quad.corners[0].uv, {us[column], vs[row]}));
            EXPECT_TRUE(Near(quad.corners[2].uv, {us[column + 1], vs[row + 1]}));
        }
    }

    // Too short for its borders (12 + 16 units in 14): both shrink by half and the middle row goes.
    RectOf(image.gameObject()).SetSizeDelta({100, 14});
    const std::vector<UiQuad> squeezed = Quads();
    ASSERT_EQ(squeezed.size(), 6u);
    // The widths still fit and keep their borders; only the heights shrink, to 6 and 8, which fill
    // the 14. Without a middle row, quad 3 is the first of the top row.
    EXPECT_TRUE(Near(squeezed[0].corners[2].position, {10, 6}));
    EXPECT_TRUE(Near(squeezed[3].corners[0].position, {0, 6}));
    EXPECT_TRUE(Near(squeezed[5].corners[2].position, {100, 14}));

    // A sprite without borders is drawn simple.
    sprite.border = {};
    EXPECT_EQ(Quads().size(), 1u);
}

struct BarCase {
    Image::FillMethod method;
    // 0 fills from the left or the bottom, 1 from the right or the top.
    int origin;
    // The filled part, in the rect.
    Rect filled;
};

TEST_F(ImageTest, ABarFillsFromItsOrigin) {
    const BarCase cases[] = {
        {Image::FillMethod::Horizontal, 0, {0, 0, 30, 50}},
        {Image::FillMethod::Horizontal, 1, {70, 0, 30, 50}},
        {Image::FillMethod::Vertical, 0, {0, 0, 100, 15}},
        {Image::FillMethod::Vertical, 1, {0, 35, 100, 15}},
    };
    image.type = Image::Type::Filled;
    // 0.3 fills 30 of the 100 width or 15 of the 50 height, so a bar from the far side starts at
    // 70 or 35.
    image.SetFillAmount(0.3f);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        const std::vector<UiQuad> quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_TRUE(Near(quads[0].corners[0].position, c.filled.Min()));
        EXPECT_TRUE(Near(quads[0].corners[2].position, c.filled.Max()));
        // The texture is cut where the rect is: the same fractions of the sprite.
        const float s = c.filled.x / 100.0f;
        const float t = c.filled.y / 50.0f;
        // For the bar from the right, s is 0.7 and the quad starts at pixel 10 + 21 = 31 of the
        // atlas.
        EXPECT_TRUE(Near(quads[0].corners[0].uv, {(10 + 30 * s) / 64, (4 + 20 * t) / 32}));
    }
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Quads().empty());
}

struct SweepCase {
    std::string label;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Points in fractions of the rect, one filled and one not.
    Vector2 inside;
    Vector2 outside;
};

// Whether the point lies in the convex quad (a repeated corner allowed).
bool Covers(const UiQuad& quad, Vector2 point) {
    // The cross product of each edge with the point tells its side; inside, no two edges disagree,
    // whichever way the corners wind. The margin lets a point on an edge count, and a repeated
    // corner gives 0 and decides nothing.
    bool above = false;
    bool below = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = quad.corners[static_cast<std::size_t>(i)].position;
        const Vector2 b = quad.corners[static_cast<std::size_t>((i + 1) % 4)].position;
        const float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        above = above || side > 1e-4f;
        below = below || side < -1e-4f;
    }
    return !(above && below);
}

TEST_F(ImageTest, ARadialFillSweepsFromItsOriginByTheFilledShareOfItsTurn) {
    using Fill = Image::FillMethod;
    // Radial360 starts at the middle of the bottom, right, top or left edge for origins 0 to 3 and
    // turns about the centre. From below, a clockwise quarter fills the lower left and an
    // anticlockwise one the lower right, so the two cases swap their points. Radial180 turns about
    // the middle of an edge, Radial90 about a corner.
    const SweepCase cases[] = {
        {"360 from below, clockwise",
         Fill::Radial360,
         0,
         true,
         0.25f,
         {0.25f, 0.25f},
         {0.75f, 0.25f}},
        {"360 from below, anticlockwise",
         Fill::Radial360,
         0,
         false,
         0.25f,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"360 from the right, clockwise",
         Fill::Radial360,
         1,
         true,
         0.25f,
         {0.75f, 0.25f},
         {0.75f, 0.75f}},
        {"360 from above, clockwise",
         Fill::Radial360,
         2,
         true,
         0.5f,
         {0.75f, 0.75f},
         {0.25f, 0.5f}},
        {"360 from the left, clockwise",
         Fill::Radial360,
         3,
         true,
         0.125f,
         {0.1f, 0.6f},
         {0.4f, 0.9f}},
        {"360 nearly full", Fill::Radial360, 0, true, 0.9f, {0.9f, 0.4f}, {0.55f, 0.05f}},
        {"180 on the bottom edge, clockwise",
         Fill::Radial180,
         0,
         true,
         0.5f,
         {0.25f, 0.5f},
         {0.75f, 0.5f}},
        {"180 on the bottom edge, anticlockwise",
         Fill::Radial180,
         0,
         false,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f}},
        {"180 on the left edge, clockwise",
         Fill::Radial180,
         1,
         true,
         0.5f,
         {0.5f, 0.75f},
         {0.5f, 0.25f}},
        {"90 from the lower left, clockwise",
         Fill::Radial90,
         0,
         true,
         0.5f,
         {0.25f, 0.75f},
         {0.75f, 0.25f}},
        {"90 from the upper right, clockwise",
         Fill::Radial90,
         2,
         true,
         0.5f,
         {0.75f, 0.25f},
         {0.25f, 0.75f}},
        {"90 from the upper right, anticlockwise",
         Fill::Radial90,
         2,
         false,
         0.5f,
         {0.25f, 0.75f},
         {0.75f, 0.25f}},
    };
    image.type = Image::Type::Filled;
    const auto inRect = [](Vector2 fraction) {
        return Vector2(fraction.x * 100.0f, fraction.y * 50.0f);
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.label);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const std::vector<UiQuad> quads = Quads();
        // The filled point needs one quad to cover it; the other must lie in none.
        bool inside = false;
        bool outside = false;
        float area = 0.0f;
        for (const UiQuad& quad : quads) {
            inside = inside || Covers(quad, inRect(c.inside));
            outside = outside || Covers(quad, inRect(c.outside));
            area += Area(quad);
            // Texture coordinates follow the point.
            for (const UiQuad::Corner& corner : quad.corners) {
                const Vector2 at{corner.position.x / 100.0f, corner.position.y / 50.0f};
                EXPECT_TRUE(Near(corner.uv, {(10 + 30 * at.x) / 64, (4 + 20 * at.y) / 32}));
            }
        }
        EXPECT_TRUE(inside);
        EXPECT_FALSE(outside);
        // A share of a quarter is a share of its area where the quarter is
        // whole or cut at its diagonal.
        if (c.amount != 0.9f) {
            // 0.25 of the 5000 gives 1250. 0.9 is left out because it ends 0.6 into the last
            // quarter, off its diagonal.
            EXPECT_NEAR(area, c.amount * 100.0f * 50.0f, 1e-2f);
        }
    }
}

}  // namespace
}  // namespace engine
