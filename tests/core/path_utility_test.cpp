/*
 * Checks path length and point lookup on straight legs whose numbers can be worked by hand. The
 * first three tests lean on one path of 5 + 12 = 17 units: length first, then lookup by distance,
 * then lookup by time, which is a fraction of that length. The last test feeds in paths with
 * repeated points and holds the two lookups against each other.
 */
#include "core/path_utility.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/math_expect.hpp"

namespace {

using engine::Vector3;
using engine::testing::Near;
using Path = std::vector<Vector3>;

// 5 along the first leg, then 12 straight up the third axis.
const Path kPath{{0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 12.0f}};

TEST(PathUtility, LengthSumsTheStraightLegs) {
    EXPECT_FLOAT_EQ(PathUtility::CalculatePathLength(kPath), 17.0f);
    EXPECT_EQ(PathUtility::CalculatePathLength(Path{{1.0f, 1.0f, 1.0f}}), 0.0f);
    EXPECT_EQ(PathUtility::CalculatePathLength(Path{}), 0.0f);
}

TEST(PathUtility, PointAtDistanceWalksTheLegsAndClampsToTheEnds) {
    // Distances below 0 give the first point and those past 17 the last. 11 uses up the first leg
    // of 5 and goes 6 into the second, giving {3, 4, 6}.
    const struct {
        float distance;
        Vector3 expected;
    } cases[] = {
        {5.0f, {3.0f, 4.0f, 0.0f}},    {11.0f, {3.0f, 4.0f, 6.0f}}, {2.5f, {1.5f, 2.0f, 0.0f}},
        {-1.0f, {0.0f, 0.0f, 0.0f}},   {0.0f, {0.0f, 0.0f, 0.0f}},  {17.0f, {3.0f, 4.0f, 12.0f}},
        {100.0f, {3.0f, 4.0f, 12.0f}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(PathUtility::EvaluatePointAtDistance(kPath, c.distance), c.expected))
            << "at " << c.distance;
}

TEST(PathUtility, PointAtTimeIsTheClampedFractionOfTheLength) {
    // Half of 17 is 8.5, which is 3.5 up the second leg. With a length of 10 handed in, 0.8 means
    // distance 8, so 3 up.
    EXPECT_TRUE(Near(PathUtility::EvaluatePointAtTime(kPath, 0.5f), {3.0f, 4.0f, 3.5f}));
    EXPECT_TRUE(Near(PathUtility::EvaluatePointAtTime(kPath, 2.0f), {3.0f, 4.0f, 12.0f}));
    EXPECT_TRUE(Near(PathUtility::EvaluatePointAtTime(kPath, -1.0f), {0.0f, 0.0f, 0.0f}));
    // A caller that keeps the length hands in its own.
    EXPECT_TRUE(Near(PathUtility::EvaluatePointAtTime(kPath, 0.8f, 10.0f), {3.0f, 4.0f, 3.0f}));
}

TEST(PathUtility, ZeroLengthSegmentsAreSkipped) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{3.0f, 4.0f, 0.0f};
    const Vector3 c{3.0f, 4.0f, 12.0f};
    const struct {
        const char* name;
        Path path;
        float distance;
        Vector3 expected;
    } cases[] = {
        {"repeated first point", {a, a, b, c}, 0.0f, a},
        {"repeated first point, further on", {a, a, b, c}, 2.5f, {1.5f, 2.0f, 0.0f}},
        {"repeated middle point, at it", {a, b, b, c}, 5.0f, b},
        {"repeated middle point, past it", {a, b, b, c}, 11.0f, {3.0f, 4.0f, 6.0f}},
        {"repeated last point", {a, b, c, c}, 17.0f, c},
        {"one point twice", {b, b}, 1.0f, b},
        {"one point three times", {b, b, b}, 0.0f, b},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Vector3 point = PathUtility::EvaluatePointAtDistance(k.path, k.distance);
        // Dividing by the length of a zero-length leg would give NaN, so a non-finite point is
        // reported apart from a merely wrong one.
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z));
        EXPECT_TRUE(Near(point, k.expected));
        // Time 0.5 must agree with half the length even when that length is 0, as for {b, b},
        // where both give b.
        EXPECT_TRUE(Near(PathUtility::EvaluatePointAtTime(k.path, 0.5f),
                         PathUtility::EvaluatePointAtDistance(
                             k.path, PathUtility::CalculatePathLength(k.path) / 2.0f)));
    }
}

}  // namespace
