/*
 * Measures a polyline and finds points on it by walking its segments in order; the time overloads
 * turn a fraction into a distance and end in EvaluatePointAtDistance.
 */
#include "core/path_utility.hpp"

#include <cstddef>
#include <stdexcept>

#include "engine/math/mathf.hpp"

using engine::Vector3;

namespace {

void RequireTwoPoints(std::span<const Vector3> pathPoints) {
    if (pathPoints.size() < 2) throw std::invalid_argument("Path must contain at least 2 points");
}

}  // namespace

float PathUtility::CalculatePathLength(std::span<const Vector3> pathPoints) {
    float length = 0.0f;
    for (std::size_t i = 1; i < pathPoints.size(); ++i)
        length += Vector3::Distance(pathPoints[i - 1], pathPoints[i]);
    return length;
}

Vector3 PathUtility::EvaluatePointAtDistance(std::span<const Vector3> pathPoints, float distance) {
    RequireTwoPoints(pathPoints);
    const float d = engine::Mathf::Clamp(distance, 0.0f, CalculatePathLength(pathPoints));
    float walked = 0.0f;
    for (std::size_t i = 1; i < pathPoints.size(); ++i) {
        const Vector3 from = pathPoints[i - 1];
        const Vector3 to = pathPoints[i];
        const float segment = Vector3::Distance(from, to);
        // A repeated corner has no direction to interpolate along.
        if (segment <= 0.0f) continue;
        // For segments of length 3 and 4 and d = 5, the first leaves walked at 3 and the second
        // gives (5 - 3) / 4 = 0.5, its middle.
        if (walked + segment >= d)
            return Vector3::LerpUnclamped(from, to, engine::Mathf::Clamp01((d - walked) / segment));
        walked += segment;
    }
    // Reached, for instance, when all points coincide and the loop skipped every segment.
    return pathPoints.back();
}

Vector3 PathUtility::EvaluatePointAtTime(std::span<const Vector3> pathPoints, float t,
                                         float totalLength) {
    RequireTwoPoints(pathPoints);
    // totalLength is taken as given: half the real length with t = 1 yields the middle of the
    // path.
    return EvaluatePointAtDistance(pathPoints, engine::Mathf::Clamp01(t) * totalLength);
}

Vector3 PathUtility::EvaluatePointAtTime(std::span<const Vector3> pathPoints, float t) {
    RequireTwoPoints(pathPoints);
    return EvaluatePointAtTime(pathPoints, t, CalculatePathLength(pathPoints));
}
