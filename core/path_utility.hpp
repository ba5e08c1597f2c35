#pragma once
// Length of a polyline and the point at a distance or a fraction along it,
// for walking navigation corners.

#include <span>

#include "engine/math/vector3.hpp"

class PathUtility {
public:
    // 0 for fewer than two points.
    static float CalculatePathLength(std::span<const engine::Vector3> pathPoints);
    // The distance is clamped to the path. Fewer than two points:
    // std::invalid_argument "Path must contain at least 2 points".
    static engine::Vector3 EvaluatePointAtDistance(std::span<const engine::Vector3> pathPoints,
                                                   float distance);
    // t is clamped to 0..1 and scaled by totalLength.
    static engine::Vector3 EvaluatePointAtTime(std::span<const engine::Vector3> pathPoints, float t,
                                               float totalLength);
    static engine::Vector3 EvaluatePointAtTime(std::span<const engine::Vector3> pathPoints,
                                               float t);
};
