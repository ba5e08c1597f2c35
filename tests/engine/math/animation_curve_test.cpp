/*
 * Pins down how an AnimationCurve stores its keys and evaluates between, on and beyond them. Keys
 * enter through the constructor, AddKey or a factory and are kept in time order, with unusable
 * ones refused. Evaluate then interpolates with cubic Hermite segments and holds the end values
 * outside the range.
 */
#include "engine/math/animation_curve.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/log/log.hpp"

namespace engine {
namespace {

TEST(AnimationCurve, EmptyCurveIsZeroEverywhere) {
    const AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, OneKeyHoldsItsValueEverywhere) {
    AnimationCurve curve;
    // The steep tangents must have no effect, since a lone key has no segment to shape.
    curve.AddKey(Keyframe{.time = 2.0f, .value = 7.0f, .inTangent = 3.0f, .outTangent = -3.0f});
    EXPECT_EQ(curve.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, HermiteSegmentUsesTangentsScaledBySpan) {
    // Spanning 2 units of time makes a tangent that ignored the span visibly wrong.
    const AnimationCurve curve(
        {Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{2.0f, 1.0f, 0.0f, 0.0f}});
    struct Case {
        float time;
        float value;
    };
    // At time 0.5 the segment is a quarter done. The outgoing tangent 2 times the span 2 gives 4,
    // weighted by 0.140625 to 0.5625; the end value adds 0.15625, making 0.71875.
    const Case cases[] = {{0.0f, 0.0f}, {0.5f, 0.71875f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(4.0f), 30.0f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);
}

TEST(AnimationCurve, FactoriesShapeTheSegment) {
    EXPECT_NEAR(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f).Evaluate(0.25f), 2.0f, 1e-6f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 4.0f).Evaluate(0.3f), 4.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // With flat tangents the curve follows 3t² - 2t³, so a quarter of the way gives 0.1875 -
    // 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // Equal start and end times leave one key instead of a segment of zero length.
    EXPECT_EQ(AnimationCurve::Linear(2.0f, 5.0f, 2.0f, 9.0f).Length(), 1);
}

TEST(AnimationCurve, AddKeyKeepsKeysInTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed, so the earlier time 0 also gets index 0 and
    // pushes the first key back.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1) << "a second key at the same time is refused";
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 5.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
    // Flat tangents: the middle of a segment is halfway between its values.
    EXPECT_NEAR(curve.Evaluate(0.75f), 7.5f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve curve({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
    // An infinite tangent holds the left value until the next key's exact time, instead of feeding
    // infinity into the interpolation.
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, NonFiniteKeyTimesAreDroppedAndLogged) {
    CaptureSink log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve(
        {Keyframe{.time = nan, .value = 3.0f}, Keyframe{.time = 1.0f, .value = 2.0f}});
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_EQ(curve.AddKey(nan, 1.0f), -1);
    // One error comes from the constructor and one from AddKey. The valid key survives, and its
    // value answers even a NaN time.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(curve.Evaluate(nan), 2.0f);
}

}  // namespace
}  // namespace engine
