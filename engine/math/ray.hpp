#pragma once
// A half-line: where it starts and which way it goes. Cameras make them from
// screen points and the physics queries cast them.

#include "engine/math/vector3.hpp"

namespace engine {

struct Ray {
    Vector3 origin;
    // Unit length when made through the constructor (zero for a zero direction).
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection)
        : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
