/*
 * Compares the easing curves with a table of values worked out beforehand, then checks their ends,
 * some exact midpoints and unusual inputs. One table drives the broad tests: it pairs an Easing
 * number with its curve function and the results at four fixed values of t. Calling the function
 * directly tests the formula, and going through Evaluate tests that the number leads to the same
 * function, with the arguments in either order.
 */
#include "core/ease.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// One row of the table. A row's position must equal the number of its easing, and its results are
// listed in the order of kPoints.
struct CurveCase {
    Easing ease;
    // Points straight at the curve function, so a wrong formula can be told from a wrong choice
    // inside Evaluate.
    float (*curve)(float);
    // The closed form's value at kPoints, worked out in double precision.
    std::array<float, 4> expected;
};

// Past the in-out midpoint and into each of the four bounce parabolas.
constexpr std::array<float, 4> kPoints{0.2f, 0.5f, 0.8f, 0.95f};

// clang-format off
const CurveCase kCurves[] = {
        {Easing::Linear, &Ease::Linear, {0.2f, 0.5f, 0.8f, 0.95f}},
        {Easing::SineIn, &Ease::SineIn, {0.048943484f, 0.29289322f, 0.69098301f, 0.9215409f}},
        {Easing::SineOut, &Ease::SineOut, {0.30901699f, 0.70710678f, 0.95105652f, 0.99691733f}},
        {Easing::SineInOut, &Ease::SineInOut, {0.095491503f, 0.5f, 0.9045085f, 0.99384417f}},
        {Easing::QuadIn, &Ease::QuadIn, {0.04f, 0.25f, 0.64f, 0.9025f}},
        {Easing::QuadOut, &Ease::QuadOut, {0.36f, 0.75f, 0.96f, 0.9975f}},
        {Easing::QuadInOut, &Ease::QuadInOut, {0.08f, 0.5f, 0.92f, 0.995f}},
        {Easing::CubicIn, &Ease::CubicIn, {0.008f, 0.125f, 0.512f, 0.857375f}},
        {Easing::CubicOut, &Ease::CubicOut, {0.488f, 0.875f, 0.992f, 0.999875f}},
        {Easing::CubicInOut, &Ease::CubicInOut, {0.032f, 0.5f, 0.968f, 0.9995f}},
        {Easing::QuartIn, &Ease::QuartIn, {0.0016f, 0.0625f, 0.4096f, 0.81450625f}},
        {Easing::QuartOut, &Ease::QuartOut, {0.5904f, 0.9375f, 0.9984f, 0.99999375f}},
        {Easing::QuartInOut, &Ease::QuartInOut, {0.0128f, 0.5f, 0.9872f, 0.99995f}},
        {Easing::QuintIn, &Ease::QuintIn, {0.00032f, 0.03125f, 0.32768f, 0.77378094f}},
        {Easing::QuintOut, &Ease::QuintOut, {0.67232f, 0.96875f, 0.99968f, 0.99999969f}},
        {Easing::QuintInOut, &Ease::QuintInOut, {0.00512f, 0.5f, 0.99488f, 0.999995f}},
        {Easing::ExpoIn, &Ease::ExpoIn, {0.00390625f, 0.03125f, 0.25f, 0.70710678f}},
        {Easing::ExpoOut, &Ease::ExpoOut, {0.75f, 0.96875f, 0.99609375f, 0.99861893f}},
        {Easing::ExpoInOut, &Ease::ExpoInOut, {0.0078125f, 0.5f, 0.9921875f, 0.99902344f}},
        {Easing::CircIn, &Ease::CircIn, {0.020204103f, 0.1339746f, 0.4f, 0.6877501f}},
        {Easing::CircOut, &Ease::CircOut, {0.6f, 0.8660254f, 0.9797959f, 0.99874922f}},
        {Easing::CircInOut, &Ease::CircInOut, {0.041742431f, 0.5f, 0.95825757f, 0.99749372f}},
        {Easing::BackIn, &Ease::BackIn, {-0.04645056f, -0.0876975f, 0.29419776f, 0.7805912f}},
        {Easing::BackOut, &Ease::BackOut, {0.70580224f, 1.0876975f, 1.0464506f, 1.0039163f}},
        {Easing::BackInOut, &Ease::BackInOut, {-0.092555656f, 0.5f, 1.0925557f, 1.0111771f}},
        {Easing::ElasticIn, &Ease::ElasticIn, {-0.001953125f, -0.015625f, -0.125f, 0.35355339f}},
        {Easing::ElasticOut, &Ease::ElasticOut, {1.125f, 1.015625f, 1.0019531f, 0.99930947f}},
        {Easing::ElasticInOut, &Ease::ElasticInOut, {-0.00390625f, 0.5f, 1.0039062f, 0.99902344f}},
        {Easing::BounceIn, &Ease::BounceIn, {0.06f, 0.234375f, 0.6975f, 0.98109375f}},
        {Easing::BounceOut, &Ease::BounceOut, {0.3025f, 0.765625f, 0.94f, 0.98453125f}},
        {Easing::BounceInOut, &Ease::BounceInOut, {0.11375f, 0.5f, 0.88625f, 0.9940625f}},
};
// clang-format on

std::string NameOf(Easing ease) {
    // Easings have no printable name here, so a failure is reported by number, which is also the
    // row in the table.
    return "easing " + std::to_string(static_cast<int>(ease));
}

TEST(Ease, EveryCurveMatchesItsClosedForm) {
    // The numbers run from 0 to 30. A new easing needs a row here and a new count.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (std::size_t i = 0; i < std::size(kCurves); ++i) {
        const CurveCase& c = kCurves[i];
        // A fatal check, since one missing or swapped row would put the rest out of step with the
        // numbering.
        ASSERT_EQ(static_cast<int>(c.ease), static_cast<int>(i))
            << "the table follows the numbering";
        for (std::size_t p = 0; p < kPoints.size(); ++p) {
            const float t = kPoints[p];
            SCOPED_TRACE(NameOf(c.ease) + " at t = " + std::to_string(t));
            // The curves compute in float while the table comes from double precision, so a small
            // rounding difference is accepted.
            EXPECT_NEAR(c.curve(t), c.expected[p], 2e-6f);
            // Exact on purpose: Evaluate should return what the same function returned for the
            // same t, without further arithmetic.
            EXPECT_EQ(Ease::Evaluate(t, c.ease), c.curve(t));
            EXPECT_EQ(Ease::Evaluate(c.ease, t), c.curve(t));
        }
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(NameOf(c.ease));
        // Some curves land on their ends only up to float rounding, so a tiny tolerance is allowed
        // here. The lists below demand exact ends.
        EXPECT_NEAR(Ease::Evaluate(0.0f, c.ease), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease::Evaluate(1.0f, c.ease), 1.0f, 1e-6f);
    }
    // These never reach their ends by formula alone.
    for (Easing ease : {Easing::ExpoIn, Easing::ExpoInOut, Easing::ElasticIn, Easing::ElasticOut,
                        Easing::ElasticInOut})
        EXPECT_EQ(Ease::Evaluate(0.0f, ease), 0.0f) << NameOf(ease);
    // The exponential out curve, for example, gives 1 - 2^-10, about 0.99902, at t = 1 by its
    // formula, so the end has to be handled apart. ExpoIn is not listed because 2^0 is already 1.
    for (Easing ease : {Easing::ExpoOut, Easing::ExpoInOut, Easing::ElasticIn, Easing::ElasticOut,
                        Easing::ElasticInOut})
        EXPECT_EQ(Ease::Evaluate(1.0f, ease), 1.0f) << NameOf(ease);
}

TEST(Ease, PinnedMidpointValues) {
    EXPECT_FLOAT_EQ(Ease::Evaluate(0.5f, Easing::QuadInOut), 0.5f);
    // 0.5 lies in the second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(Ease::Evaluate(0.5f, Easing::BounceOut), 0.765625f);
    // The curve first pulls back below zero: 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
    EXPECT_FLOAT_EQ(Ease::Evaluate(0.5f, Easing::BackIn), -0.0876975f);
}

TEST(Ease, ANumberThatNamesNoCurveGivesTBack) {
    // 31 is one past the last easing and -1 is one before the first. Both fall back to a linear
    // result instead of failing.
    EXPECT_EQ(Ease::Evaluate(0.3f, static_cast<Easing>(31)), 0.3f);
    EXPECT_EQ(Ease::Evaluate(static_cast<Easing>(-1), 0.7f), 0.7f);
}

TEST(Ease, InputsOutsideTheUnitRangeAreNotClamped) {
    // 1.5 squared is 2.25; clamping t first would give 1. Callers that need a result between the
    // ends have to limit t themselves.
    EXPECT_FLOAT_EQ(Ease::Evaluate(1.5f, Easing::QuadIn), 2.25f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(-1.0f, Easing::Linear), -1.0f);
}

}  // namespace
