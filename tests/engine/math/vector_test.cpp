/*
 * Checks the arithmetic, thresholds and conversions of the float and integer vectors, mainly on
 * Vector3 with a few matching cases for its relatives. Equality of the float vectors is itself
 * tolerant, and EXPECT_EQ goes through that same operator, so many expectations here allow a tiny
 * error without using Near. The first test fixes how wide that tolerance is, and the others lean
 * on it.
 */
#include <gtest/gtest.h>

#include "engine/math/vector2.hpp"
#include "engine/math/vector2_int.hpp"
#include "engine/math/vector3.hpp"
#include "engine/math/vector3_int.hpp"
#include "engine/math/vector4.hpp"
#include "math_expect.hpp"

namespace engine {
namespace {

using testing::Near;

TEST(Vector3, EqualityIsWithinTheGameThreshold) {
    // Squared distance 9e-11 is under the threshold, 1.1e-10 is over it.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1.0f + 9.4e-6f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1.0f + 1.1e-5f, 2, 3}));
    EXPECT_TRUE((Vector2{0, 0} == Vector2{9.4e-6f, 0}));
    // Written with != so that both operators are held to the same threshold.
    EXPECT_FALSE((Vector4{0, 0, 0, 0} != Vector4{0, 0, 0, 9.4e-6f}));
}

TEST(Vector3, NormalizedIsZeroBelowTheThreshold) {
    // Too short a vector has no dependable direction, so it becomes zero instead of being blown up
    // to length 1. The limit lies between the 9e-6 here and the 2e-5 below.
    EXPECT_EQ(Vector3(0, 0, 9e-6f).Normalized(), Vector3::zero);
    EXPECT_TRUE(Near(Vector3(0, 0, 2e-5f).Normalized(), Vector3::forward));
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), Vector3{0.6f, 0, 0.8f}));
    EXPECT_EQ(Vector2(9e-6f, 0).Normalized(), Vector2::zero);
    Vector3 v{0, -5, 0};
    // The in-place form, which changes v itself.
    v.Normalize();
    EXPECT_EQ(v, Vector3::down);
}

TEST(Vector3, CrossAndSignedAngleFollowTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    // Swapping the operands reverses the result.
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::up), Vector3::left);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    // The third argument is the axis that the sign is judged about: seen along up, left is a turn
    // the other way from right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3{1, 0, 1}), 45.0f, 1e-4f);
    // A zero vector makes no angle, and the answer is 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v{3, 4, 5};
    // The target's length mustn't matter: the dot product 8 over the squared length 4 gives 2, and
    // 2 times {0, 2, 0} is {0, 4, 0}.
    EXPECT_EQ(Vector3::Project(v, Vector3::up * 2.0f), (Vector3{0, 4, 0}));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), (Vector3{3, 0, 5}));
    // Here the squared length to divide by is 0, and the projection is zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::Reflect(Vector3{1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
}

TEST(Vector3, StepsAndClampsStopAtTheirLimits) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{10, 0, 0};
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{15, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    // Length 5 is cut to 1 with the direction kept; the 0.5 long vector in the next line is under
    // the limit and stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3{0, 3, 4}, 1.0f), (Vector3{0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3{0, 0.3f, 0.4f}, 1.0f), (Vector3{0, 0.3f, 0.4f}));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2{0, 4}, 1.0f), Vector2::up);
}

TEST(Vector3, ConvertsBetweenForms) {
    EXPECT_EQ(Vector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    // Dropping a component takes an explicit cast, while going from integers to floats below is
    // implicit because no component is lost.
    EXPECT_EQ(static_cast<Vector2>(Vector3{1, 2, 3}), (Vector2{1, 2}));
    EXPECT_EQ(static_cast<Vector3>(Vector4{1, 2, 3, 4}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector4(Vector3{1, 2, 3}, 1.0f), (Vector4{1, 2, 3, 1}));
    const Vector3 fromInt = Vector3Int{1, -2, 3};
    EXPECT_EQ(fromInt, (Vector3{1, -2, 3}));
    const Vector2 fromInt2 = Vector2Int{4, 5};
    EXPECT_EQ(fromInt2, (Vector2{4, 5}));
}

TEST(Vector3Int, FactoriesRoundLikeMathf) {
    const Vector3 v{2.5f, -1.5f, 0.7f};
    // 2.5 and -1.5 are ties and go to the even neighbours 2 and -2.
    EXPECT_EQ(Vector3Int::RoundToInt(v), (Vector3Int{2, -2, 1}));
    EXPECT_EQ(Vector3Int::FloorToInt(v), (Vector3Int{2, -2, 0}));
    EXPECT_EQ(Vector3Int::CeilToInt(v), (Vector3Int{3, -1, 1}));
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2{0.5f, 1.5f}), (Vector2Int{0, 2}));
    // Floor goes towards minus infinity, so -0.1 becomes -1 and not 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2{-0.1f, 3.9f}), (Vector2Int{-1, 3}));
    EXPECT_EQ((Vector2Int{3, 4}.Magnitude()), 5.0f);
}

}  // namespace
}  // namespace engine
