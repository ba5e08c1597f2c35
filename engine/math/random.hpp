#pragma once
// The game's global random source, seedable so that a run (and every test) can
// be replayed. It starts from a fixed seed; the program reseeds it from --seed.

#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/random_generator.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Random {
public:
    Random() = delete;

    static constexpr uint64_t kStartupSeed = 0;

    static void InitState(uint64_t seed);
    // Back to the start-up state, as if InitState(kStartupSeed) had been called.
    static void Reset();

    // [0, 1], both ends reachable.
    static float Value();
    // [min, max], both ends reachable.
    static float Range(float min, float max);
    // [min, max); min when min >= max.
    static int Range(int min, int max);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();
    static Color ColorHSV();

private:
    static RandomGenerator& Global();
};

}  // namespace engine
