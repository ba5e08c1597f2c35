#pragma once
// A seeded pseudo-random source with its own state (xoshiro128**, seeded through
// splitmix64): the same seed yields the same sequence on every run and platform.
// Used directly where a seed must pin a choice, and behind the global Random.

#include <array>
#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // [0, 1), with 53 random bits.
    double NextDouble();
    // [0, 1], both ends reachable.
    float Value();
    // [min, max], both ends reachable; the order of the bounds does not matter.
    float Range(float min, float max);
    // [min, max), uniform without modulo bias; min when min >= max.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion RotationUniform();
    // Uniform hue, saturation and value, opaque.
    Color ColorHSV();

    bool operator==(const RandomGenerator&) const = default;

private:
    std::array<uint32_t, 4> state_{};
};

}  // namespace engine
