#pragma once
// Engine-internal: the geometry the capsule collider and the character
// controller share, a segment with a radius around it.

#include "engine/math/bounds.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

inline Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 ab = b - a;
    const float length2 = ab.SqrMagnitude();
    if (length2 <= 0.0f) return a;
    const float t = Mathf::Clamp01(Vector3::Dot(point - a, ab) / length2);
    return a + ab * t;
}

inline Bounds CapsuleBounds(Vector3 a, Vector3 b, float radius) {
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3(radius, radius, radius),
                  Vector3::Max(a, b) + Vector3(radius, radius, radius));
    return box;
}

inline Vector3 CapsuleClosestPoint(Vector3 a, Vector3 b, float radius, Vector3 point) {
    const Vector3 core = ClosestOnSegment(a, b, point);
    const Vector3 away = point - core;
    const float distance = away.Magnitude();
    if (distance <= radius) return point;
    return core + away * (radius / distance);
}

}  // namespace engine
