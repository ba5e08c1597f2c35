/*
 * Prints vectors, quaternions and colours and compares them within a tolerance. The Near overloads
 * and SameRotation return a gtest AssertionResult, so tests wrap them in EXPECT_TRUE and a failure
 * prints both values through Show. Components of a quaternion can't be compared directly, because
 * a rotation has two spellings of opposite sign; SameRotation measures the angle instead.
 */
#pragma once
// Tolerant comparisons for the maths tests, reporting both values on failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine::testing {

inline std::string Show(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(Quaternion q) {
    std::ostringstream out;
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return out.str();
}

inline std::string Show(Color c) {
    std::ostringstream out;
    out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}

// The tolerance is a straight-line distance, not a limit on each component. A NaN in either vector
// makes the comparison false and so fails.
inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Same rotation: q and -q both count. Measured through the chord between the two,
// which keeps its digits where acos of a dot product near 1 does not.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               double degrees = 1e-2) {
    // Flips expected onto actual's side, so that q against -q gives a chord of 0 rather than 2.
    const double sign = Quaternion::Dot(actual, expected) < 0.0f ? -1.0 : 1.0;
    const double dx = actual.x - sign * expected.x;
    const double dy = actual.y - sign * expected.y;
    const double dz = actual.z - sign * expected.z;
    const double dw = actual.w - sign * expected.w;
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    // Unit quaternions a rotation of t apart have a chord of 2 sin(t/4), hence the factor 4.
    // Ninety degrees gives a chord of 0.765, asin(0.383) is 22.5 degrees, and 4 times that is 90.
    // The min keeps asin within its domain.
    const double apart = 4.0 * std::asin(std::min(chord / 2.0, 1.0)) * 180.0 / 3.14159265358979;
    if (apart <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Show(actual) << " is " << apart << " degrees from " << Show(expected);
}

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-5f) {
    const Color d = actual - expected;
    // The worst channel decides, alpha included.
    if (Mathf::Max({Mathf::Abs(d.r), Mathf::Abs(d.g), Mathf::Abs(d.b), Mathf::Abs(d.a)}) <=
        tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

}  // namespace engine::testing
