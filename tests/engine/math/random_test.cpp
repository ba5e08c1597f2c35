/*
 * Checks the random numbers for repeatability, range and spread, both on RandomGenerator, whose
 * state belongs to each object, and on the static Random, whose state is shared. Tests of Random
 * use a fixture that resets that state afterwards, so one test can't affect the next. Seeds are
 * fixed throughout, so the statistical limits give the same verdict on each run. Float ranges
 * include their upper end, while integer ranges and NextDouble leave it out.
 */
#include "engine/math/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/math/random_generator.hpp"

namespace engine {
namespace {

// Seeds whose first Value() draw is exactly 0 and exactly 1, found by search; they
// show that both ends of the float ranges really come up.
constexpr uint64_t kSeedDrawingZero = 3054910;
constexpr uint64_t kSeedDrawingOne = 19333426;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

// Mixes floats, integers and circle points, so that a difference in how any of the three advances
// the state also shifts what follows. Gives three numbers for each count.
std::vector<float> Draws(int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(static_cast<float>(Random::Range(-10000, 10000)));
        draws.push_back(Random::InsideUnitCircle().x);
    }
    return draws;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draws(50);
    Random::InitState(42);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(43);
    EXPECT_NE(Draws(50), first);
}

TEST_F(RandomTest, ResetReturnsToTheStartUpState) {
    Random::Reset();
    // Taken straight after a reset, so it stands for the start-up state even when other tests have
    // already drawn numbers.
    const std::vector<float> startUp = Draws(10);
    Random::InitState(7);
    // Moves the state on from the new seed; the reset has to undo both.
    Draws(3);
    Random::Reset();
    EXPECT_EQ(Draws(10), startUp);
}

TEST(RandomGenerator, SeedPinsTheDoubles) {
    // Pinned so that a change of algorithm, which would change every replay, is noticed.
    RandomGenerator generator(1);
    EXPECT_DOUBLE_EQ(generator.NextDouble(), 0.3946724931250869);
    EXPECT_DOUBLE_EQ(generator.NextDouble(), 0.14775008893546571);
    EXPECT_DOUBLE_EQ(generator.NextDouble(), 0.16688351314326166);
    RandomGenerator again(1);
    RandomGenerator other(2);
    EXPECT_NE(again.NextDouble(), other.NextDouble());
}

TEST(RandomGenerator, FloatRangesIncludeBothEnds) {
    // A fresh generator for each line, because the seeds promise their value for the first draw
    // only.
    EXPECT_EQ(RandomGenerator(kSeedDrawingZero).Value(), 0.0f);
    EXPECT_EQ(RandomGenerator(kSeedDrawingOne).Value(), 1.0f);
    EXPECT_EQ(RandomGenerator(kSeedDrawingZero).Range(0.1f, 0.3f), 0.1f);
    // Compared exactly: the largest draw has to give the maximum itself, not a neighbouring float.
    EXPECT_EQ(RandomGenerator(kSeedDrawingOne).Range(0.1f, 0.3f), 0.3f);

    RandomGenerator generator(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = generator.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        const double d = generator.NextDouble();
        ASSERT_GE(d, 0.0);
        // Unlike Value(), NextDouble never reaches 1.
        ASSERT_LT(d, 1.0);
    }
}

TEST(RandomGenerator, IntRangeExcludesTheUpperEnd) {
    RandomGenerator generator(9);
    std::array<int, 10> counts{};
    for (int i = 0; i < 10000; ++i) {
        const int v = generator.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        ++counts[static_cast<std::size_t>(v)];
    }
    // 10000 draws over 10 values average 1000 each with a standard deviation of 30, so the limits
    // stand five deviations out. They catch a biased range without failing on ordinary scatter.
    for (int count : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which doesn't fit an int, so computing max - min in
        // int would overflow.
        const int v =
            generator.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(RandomGenerator, EmptyIntRangeGivesMin) {
    RandomGenerator generator(3);
    EXPECT_EQ(generator.Range(5, 5), 5);
    // A maximum below the minimum counts as empty too, and the ends are not swapped.
    EXPECT_EQ(generator.Range(7, 3), 7);
}

TEST(RandomGenerator, ShapesStayOnOrInsideTheUnit) {
    RandomGenerator generator(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(generator.InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_LE(generator.InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-6f);
        // Points on the sphere have to lie on its surface, so this bounds the length from both
        // sides where the two above it bound it from one.
        ASSERT_NEAR(generator.OnUnitSphere().SqrMagnitude(), 1.0f, 1e-5f);
        const Quaternion q = generator.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Color c = generator.ColorHSV();
        ASSERT_TRUE(c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f &&
                    c.b <= 1.0f && c.a == 1.0f);
    }
}

}  // namespace
}  // namespace engine
