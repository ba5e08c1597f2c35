/*
 * Evaluates a Catmull-Rom curve through a list of points, either at one parameter or as a series
 * of samples. Both paths pick a segment, gather its four control points with SegmentAt and hand
 * them to GetCatmullRom, which holds the polynomial. Nothing is kept between calls.
 */
#include "core/catmull_rom.hpp"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

using engine::Vector3;

struct Segment {
    Vector3 p0, p1, p2, p3;
};

// Segment i of n points, with the end points standing in for missing neighbours.
Segment SegmentAt(std::span<const Vector3> points, std::size_t i) {
    // The caller keeps i + 1 < n. Two points a and b with i = 0 give a, a, b, b.
    const std::size_t n = points.size();
    return {
        .p0 = points[i == 0 ? 0 : i - 1],
        .p1 = points[i],
        .p2 = points[i + 1],
        .p3 = points[i + 2 < n ? i + 2 : i + 1],
    };
}

}  // namespace

Vector3 CatmullRom::GetCatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 only p1 is left and at t = 1 only p2, so neighbouring segments meet at their shared
    // point.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector3 CatmullRom::Evaluate(std::span<const Vector3> points, float t) {
    const std::size_t n = points.size();
    // Written so that NaN is refused too.
    if (n < 2 || !(t >= 0.0f))
        throw std::out_of_range(
            "Catmull-Rom evaluation needs at least two points and t >= 0 (got " +
            std::to_string(n) + " points, t = " + std::to_string(t) + ")");
    const float u = static_cast<float>(n - 1) * t;
    // Clamped before the conversion, so a huge t cannot overflow the index.
    const float last = static_cast<float>(n - 2);
    const float whole = std::floor(u);
    // With 4 points, t = 0.5 gives u = 1.5: segment 1 at 0.5. t = 1 gives u = 3, held to segment 2
    // at 1, which is the last point.
    const std::size_t i = whole > last ? n - 2 : static_cast<std::size_t>(whole);
    const Segment s = SegmentAt(points, i);
    return GetCatmullRom(s.p0, s.p1, s.p2, s.p3, u - static_cast<float>(i));
}

std::vector<Vector3> CatmullRom::Generate(std::span<const Vector3> points, int numPoints) {
    if (points.empty()) throw std::out_of_range("Catmull-Rom sampling needs at least one point");
    std::vector<Vector3> samples;
    if (numPoints > 0) {
        samples.reserve((points.size() - 1) * static_cast<std::size_t>(numPoints) + 1);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Segment s = SegmentAt(points, i);
            for (int j = 0; j < numPoints; ++j) {
                // t stays below 1, so a joint is sampled once, as the start of the next segment.
                const float t = static_cast<float>(j) / static_cast<float>(numPoints);
                samples.push_back(GetCatmullRom(s.p0, s.p1, s.p2, s.p3, t));
            }
        }
    }
    // This is the whole result for a single point or for numPoints of 0 or less.
    samples.push_back(points.back());
    return samples;
}
