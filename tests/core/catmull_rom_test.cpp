/*
 * Checks the spline at three levels: the formula for one segment, a lookup that spreads t from 0
 * to 1 over a list of points, and a sampler that turns the list into a row of positions. The
 * lookup is compared with the formula and the sampler with the lookup, so the later tests lean on
 * the first.
 */
#include "core/catmull_rom.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/math/math_expect.hpp"

namespace {

using engine::Vector3;
using engine::testing::Near;
using Points = std::vector<Vector3>;

// The curve runs between the two inner points: t = 0 gives the second and t = 1 the third. At 0.5,
// y is half of 2 - 1.5 + 0.5, which is 0.5.
TEST(CatmullRom, SegmentFormulaAtItsMiddle) {
    // x is evenly spaced, so it moves linearly; y zig-zags and the curve rounds it.
    EXPECT_TRUE(Near(CatmullRom::GetCatmullRom({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, 0.5f),
                     {1.5f, 0.5f, 0.0f}));
    EXPECT_TRUE(Near(CatmullRom::GetCatmullRom({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, 0.0f),
                     {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(CatmullRom::GetCatmullRom({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, 1.0f),
                     {2.0f, 0.0f, 0.0f}));
}

TEST(CatmullRom, TwoPointsMakeAStraightLineFromFirstToLast) {
    const Points line{{0, 0, 0}, {1, 0, 0}};
    EXPECT_TRUE(Near(CatmullRom::Evaluate(line, 0.0f), {0, 0, 0}));
    EXPECT_TRUE(Near(CatmullRom::Evaluate(line, 0.5f), {0.5f, 0, 0}));
    EXPECT_TRUE(Near(CatmullRom::Evaluate(line, 1.0f), {1, 0, 0}));
}

TEST(CatmullRom, EvaluatePassesThroughEveryControlPoint) {
    // Four points make three equal shares of t, so the joints lie at 1/3 and 2/3. t = 0.5 is 1.5
    // segments along, the middle of the second one.
    const Points points{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 1}};
    EXPECT_TRUE(Near(CatmullRom::Evaluate(points, 0.0f), points[0]));
    EXPECT_TRUE(Near(CatmullRom::Evaluate(points, 1.0f / 3.0f), points[1]));
    EXPECT_TRUE(Near(CatmullRom::Evaluate(points, 2.0f / 3.0f), points[2]));
    EXPECT_TRUE(Near(CatmullRom::Evaluate(points, 1.0f), points[3]));
    // Inside a segment it follows that segment's four control points.
    EXPECT_TRUE(Near(CatmullRom::Evaluate(points, 0.5f),
                     CatmullRom::GetCatmullRom(points[0], points[1], points[2], points[3], 0.5f)));
}

TEST(CatmullRom, GenerateSamplesEverySegmentThenTheLastPoint) {
    const Points points{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}};
    const Points samples = CatmullRom::Generate(points, 4);
    // Two segments of four samples plus the closing point make 9, so index 4 is the joint and
    // index 2 is t = 2/8.
    ASSERT_EQ(samples.size(), 9u);
    EXPECT_TRUE(Near(samples.front(), points.front()));
    EXPECT_TRUE(Near(samples[4], points[1]));
    EXPECT_TRUE(Near(samples.back(), points.back()));
    EXPECT_TRUE(Near(samples[2], CatmullRom::Evaluate(points, 0.25f)));

    // With no samples per segment the closing point is still added.
    const Points none = CatmullRom::Generate(points, 0);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(Near(none[0], points.back()));
}

TEST(CatmullRom, TooFewPointsOrANegativeTAreIndexErrors) {
    const Points one{{1, 1, 1}};
    const Points two{{0, 0, 0}, {1, 0, 0}};
    EXPECT_THROW(CatmullRom::Evaluate(one, 0.5f), std::out_of_range);
    EXPECT_THROW(CatmullRom::Evaluate(Points{}, 0.0f), std::out_of_range);
    EXPECT_THROW(CatmullRom::Evaluate(two, -0.1f), std::out_of_range);
    EXPECT_THROW(CatmullRom::Generate(Points{}, 4), std::out_of_range);
    // A t far past the end stays on the last segment instead of overflowing the index.
    EXPECT_NO_THROW(CatmullRom::Evaluate(two, 1e30f));
}

}  // namespace
