/*
 * Checks colour arithmetic: conversion to and from HSV, blending, and conversion between float and
 * byte channels. Most comparisons go through Near, which allows for float rounding.
 */
#include "engine/math/color.hpp"

#include <gtest/gtest.h>

#include "engine/math/color32.hpp"
#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;

TEST(Color, HSVRoundTripsThroughTheHueCircle) {
    struct Case {
        Color rgb;
        float hue;
        float saturation;
        float value;
    };
    // Hue is a fraction of the full circle. For (0.2, 0.4, 0.3) green leads with a spread of 0.2,
    // so hue is (2 + 0.1 / 0.2) / 6 = 5/12 and saturation 0.2 / 0.4 = 0.5. The fourth case would
    // give -1/12 and wraps to 11/12. Gray has no hue, so 0 is expected.
    const Case cases[] = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color{0.5f, 0.5f, 0.0f}, 1.0f / 6.0f, 1.0f, 0.5f},
        {Color::cyan, 0.5f, 1.0f, 1.0f},
        {Color{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
        {Color{0.2f, 0.4f, 0.3f}, 5.0f / 12.0f, 0.5f, 0.4f},
        {Color::gray, 0.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, exposes an output that was never written.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.hue, 1e-5f) << testing::Show(c.rgb);
        EXPECT_NEAR(s, c.saturation, 1e-5f) << testing::Show(c.rgb);
        EXPECT_NEAR(v, c.value, 1e-5f) << testing::Show(c.rgb);
        EXPECT_TRUE(Near(Color::HSVToRGB(c.hue, c.saturation, c.value), c.rgb));
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1.5f, 1.0f, 1.0f), Color::cyan)) << "hue wraps";
}

TEST(Color, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_TRUE(
        Near(Color::Lerp(Color::black, Color::white, 0.25f), Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
    // The unclamped form goes past the end colour, and channels above 1 are kept.
    EXPECT_TRUE(Near(Color::LerpUnclamped(Color::clear, Color::white, 2.0f), Color{2, 2, 2, 2}));
    EXPECT_TRUE(Near(Color::red * Color::gray, Color{0.5f, 0, 0, 1}));
}

TEST(Color32, ConvertsWithClampAndHalfToEvenRounding) {
    // 0.5 * 255 = 127.5 rounds to the even 128; out-of-range channels clamp; NaN gives 0.
    const Color32 c(Color{0.5f, 1.5f, -0.2f, 0.0f / 0.0f});
    EXPECT_EQ(c, (Color32{128, 255, 0, 0}));
    EXPECT_EQ(Color32(Color::yellow), (Color32{255, 235, 4, 255}));
    // Bytes divide by 255 on the way back, so 51 becomes 0.2.
    EXPECT_TRUE(Near(Color32{255, 0, 51, 255}.ToColor(), Color{1.0f, 0.0f, 0.2f, 1.0f}));
}

}  // namespace
}  // namespace engine
