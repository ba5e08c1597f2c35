/*
 * Checks how a Gradient turns its keys into a colour at a given time. SetKeys replaces colour and
 * alpha keys together or refuses them together, and Evaluate treats the two sets as separate
 * tracks, either blending between keys or holding each one in fixed mode.
 */
#include "engine/math/gradient.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.hpp"
#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;

TEST(Gradient, DefaultIsOpaqueWhite) {
    const Gradient gradient;
    EXPECT_TRUE(Near(gradient.Evaluate(0.3f), Color::white));
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    Gradient gradient;
    // Given out of order on purpose.
    const GradientColorKey colors[] = {{Color::blue, 1.0f}, {Color::red, 0.0f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    ASSERT_TRUE(gradient.SetKeys(colors, alphas));
    // Colour is a quarter of the way from red to blue, while alpha is halfway from 1 at time 0 to
    // 0 at time 0.5.
    EXPECT_TRUE(Near(gradient.Evaluate(0.25f), Color{0.75f, 0.0f, 0.25f, 0.5f}));
    // Past the last alpha key its value 0 holds, although colour is still blending.
    EXPECT_TRUE(Near(gradient.Evaluate(0.75f), Color{0.25f, 0.0f, 0.75f, 0.0f}));
    EXPECT_TRUE(Near(gradient.Evaluate(-1.0f), Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(gradient.Evaluate(2.0f), Color{0.0f, 0.0f, 1.0f, 0.0f}));
}

TEST(Gradient, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient gradient;
    const GradientColorKey colors[] = {{Color::red, 0.5f}, {Color::blue, 1.0f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}};
    ASSERT_TRUE(gradient.SetKeys(colors, alphas));
    gradient.SetMode(GradientMode::Fixed);
    EXPECT_TRUE(Near(gradient.Evaluate(0.3f), Color::red));
    // A key's own time still belongs to that key; blue starts only after 0.5.
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), Color::red));
    EXPECT_TRUE(Near(gradient.Evaluate(0.7f), Color::blue));
}

TEST(Gradient, MoreThanEightKeysAreRefusedAndLogged) {
    CaptureSink log;
    Gradient gradient;
    const std::vector<GradientColorKey> eight(8, GradientColorKey{Color::green, 0.5f});
    const std::vector<GradientColorKey> nine(9, GradientColorKey{Color::red, 0.5f});
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}};
    EXPECT_TRUE(gradient.SetKeys(eight, alphas));
    // Nine keys exceed the limit by one, and the refusal leaves the eight green keys in place.
    EXPECT_FALSE(gradient.SetKeys(nine, alphas));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Gradient: at most 8 colour keys and 8 alpha keys are "
                                       "allowed (got 9 and 1); the keys were not changed"});
    EXPECT_EQ(gradient.ColorKeys().size(), 8u);
    EXPECT_TRUE(Near(gradient.Evaluate(0.9f), Color::green));
}

}  // namespace
}  // namespace engine
