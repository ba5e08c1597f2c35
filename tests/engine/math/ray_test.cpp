/*
 * Checks that a Ray normalises its direction, so GetPoint takes world units: {3, 4, 0} has length
 * 5, and 10 units along it is {6, 8, 0}.
 */
#include "engine/math/ray.hpp"

#include <gtest/gtest.h>

#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;

TEST(Ray, DistancesAlongItAreWorldUnitsWhateverLengthItWasGiven) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_TRUE(Near(ray.direction, Vector3::forward));
    EXPECT_TRUE(Near(ray.GetPoint(2), {1, 2, 5}));
    EXPECT_TRUE(Near(ray.GetPoint(0), ray.origin));
    EXPECT_TRUE(Near(Ray({0, 0, 0}, {3, 4, 0}).GetPoint(10), {6, 8, 0}));
}

}  // namespace
}  // namespace engine
