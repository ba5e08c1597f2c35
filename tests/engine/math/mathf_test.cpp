/*
 * Pins down the scalar helpers where implementations tend to differ: ties in rounding, conversions
 * that don't fit an int, wrapping of negative input, and equality at very large and very small
 * magnitudes. Simple functions are checked from tables of input and expected output. The damping
 * functions are stepped frame by frame instead, with the velocity variable passed back in on each
 * call because it carries the spring's state.
 */
#include "engine/math/mathf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundTakesHalvesToEven) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},  {-0.5f, -0.0f},
                          {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.49f, 2.0f}, {2.51f, 3.0f}};
    for (const Case& c : cases) {
        // EXPECT_EQ on floats is exact, but -0 equals 0 under it, so the sign of the rounded -0.5
        // needs the signbit check after the loop.
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
}

TEST(Mathf, ToIntConversionsSurviveNonFiniteInput) {
    // A plain cast of NaN or of a value outside int's range is undefined in C++, so the helpers
    // have to settle these first: NaN becomes 0 and the rest saturate at int's limits.
    EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, WrappingHelpersHandleNegatives) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // Repeat(-1, 3) is 2 because it counts down from the length, where fmod would give -1.
    // PingPong(5.5, 2) has a period of 4, so 5.5 becomes 1.5 on the rising half. DeltaAngle lands
    // in -180 to 180 with the half turn reported as +180. LerpAngle adds half of the 20 degree
    // difference to 350 and leaves the result at 360, unwrapped.
    const Case cases[] = {
        {"Repeat(-1, 3)", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat(7.5, 2.5)", Mathf::Repeat(7.5f, 2.5f), 0.0f},
        {"Repeat(-370, 360)", Mathf::Repeat(-370.0f, 360.0f), 350.0f},
        {"PingPong(-1, 2)", Mathf::PingPong(-1.0f, 2.0f), 1.0f},
        {"PingPong(3, 2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong(4, 2)", Mathf::PingPong(4.0f, 2.0f), 0.0f},
        {"PingPong(5.5, 2)", Mathf::PingPong(5.5f, 2.0f), 1.5f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle(-170, 170)", Mathf::DeltaAngle(-170.0f, 170.0f), -20.0f},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle(720, 30)", Mathf::DeltaAngle(720.0f, 30.0f), 30.0f},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(Mathf, SmoothDampReachesTheTargetWithoutOvershooting) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 180 frames of 1/60 s are 3 s, ten times the smoothing time, which is long enough to come
    // within 0.01 of the target.
    for (int frame = 0; frame < 180; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 10.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);

    // Arriving this fast the spring would swing past; it stops on the target instead.
    velocity = 30.0f;
    // The comparison is exact: a step that would pass the target has to return the target itself,
    // and the velocity has to be cleared or the next call would carry on past it.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampHonoursMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    // 50 steps of 0.02 s make 1 s, so at 2 units a second the value can't be beyond 2. The lower
    // bound shows that the limit slows the motion without stalling it.
    for (int frame = 0; frame < 50; ++frame) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 0.02f, 2.0f);
    }
    EXPECT_LE(value, 2.0f + 1e-3f);
    EXPECT_GT(value, 1.0f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWayRound) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float next = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        // From 350 the short way to 10 is upwards through 360, and the angle is not wrapped on the
        // way, so it must never fall. It ends near 370, which is why DeltaAngle makes the final
        // comparison.
        ASSERT_GE(next, angle) << "turned the long way at frame " << frame;
        angle = next;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    // The relative difference is about 1e-7 here and 5e-7 in the accepted pair at a million; 1e-5
    // and 2e-6 are refused.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    // Near zero only a few denormal steps count as equal.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_TRUE(Mathf::Approximately(0.0f, 7.0f * Mathf::Epsilon));
    // 1e-40 is tiny but still some 70000 denormal steps from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(4), 4);
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    // 6 is 2 away from both 4 and 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(6), 8) << "a tie goes up";
    // The greatest power of two an int holds; looking for the next one above it would overflow.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(1 << 30), 1 << 30);
}

}  // namespace
}  // namespace engine
