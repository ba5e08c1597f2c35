#pragma once
// A uniform Catmull-Rom spline through a list of points: UI particles fly
// along it and fish swim it. The end segments repeat their end point as the
// missing neighbour, so the curve starts and ends exactly on the list.

#include <span>
#include <vector>

#include "engine/math/vector3.hpp"

class CatmullRom {
public:
    // The point at t on the segment from p1 to p2.
    static engine::Vector3 GetCatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                         engine::Vector3 p3, float t);
    // t from 0 (first point) to 1 (last point); above 1 the last segment's
    // curve goes on. Fewer than two points or a negative t: std::out_of_range.
    static engine::Vector3 Evaluate(std::span<const engine::Vector3> points, float t);
    // numPoints samples per segment, then the last point. An empty list:
    // std::out_of_range.
    static std::vector<engine::Vector3> Generate(std::span<const engine::Vector3> points,
                                                 int numPoints);
};
