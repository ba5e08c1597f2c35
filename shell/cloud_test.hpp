#pragma once
// A developer's cloud placement: when its scene starts it spreads copies of
// a puff over a spherical cap of view directions (a golden-angle spiral), then
// scatters copies of a core over the same cap from a seed, all as its children.

#include <cstdint>

#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

class CloudTest : public engine::Behaviour {
public:
    int numViewDirections = 100;
    int numClouds = 10;
    int cloudSpawnSeed = 0;
    // Draws the seed (kept in cloudSpawnSeed) instead of using cloudSpawnSeed.
    bool randomizeCloudSeed = false;
    float spawnRadius = 10;
    // The lowest height of a copy, as a fraction of spawnRadius: 0 keeps them
    // to the upper half of the sphere, -1 spreads them over all of it.
    float startHeight = 0;
    engine::Ref<engine::GameObject> cloudTemplate;
    engine::Ref<engine::GameObject> cloudCoreTemplate;

    void Start() override;

    // The unit direction at inclination theta (from up) and azimuth, in radians.
    static engine::Vector3 Direction(double inclination, double azimuth);
    // Index i's azimuth: i turns of the golden ratio, in radians.
    static double Azimuth(int index);

private:
    void Place(const engine::GameObject& original, double inclination, int index);
};
