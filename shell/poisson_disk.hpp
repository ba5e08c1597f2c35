#pragma once
// A developer's look at a jittered placement grid: while the object is
// selected in the editor, the square cells around it, each with one red
// hemisphere whose size and place inside the cell follow from the cell's
// grid index and a seed alone, so the same cell always looks the same.

#include <cstdint>
#include <utility>

#include "engine/math/animation_curve.hpp"
#include "engine/math/color.hpp"
#include "engine/math/random_generator.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"

class PoissonDisk : public engine::Behaviour {
public:
    float SpacingAdd = 0;
    float MaxRadius = 1;
    float MinRadius = 0.5f;
    float DrawDistance = 100;
    // Maps a cell's first random number (0..1) to its size between the radii.
    engine::AnimationCurve SizeDistribution;
    engine::Color GridColor = engine::Color::white;
    engine::RandomGenerator random;
    int Seed = 0;

    void RandomizeRandom();
    // seed × 961 + x × 31 + y, wrapping as 32-bit integers do.
    static std::int32_t Hash(std::int32_t x, std::int32_t y, std::int32_t seed);
    // Three numbers in [0, 1) from a generator seeded with the hash, in order.
    static std::pair<float, engine::Vector2> RandomGridValue(std::int32_t x, std::int32_t y,
                                                             std::int32_t seed);
    // Halves go to the even multiple.
    static float RoundToNearest(float value, float increment);
    // Draws the cell's hemisphere.
    void RandomPointInsideBox(engine::Vector3 centre, std::int32_t x, std::int32_t y,
                              float minRadius, float maxRadius, float spacingAdd,
                              std::int32_t seed) const;

    // The editor's scene view, while the object is selected.
    void OnDrawGizmosSelected();
};
