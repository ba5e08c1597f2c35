/*
 * Does all its work once, in Start. Puffs take even steps down the cap and cores random ones, and
 * Place turns each inclination and index into a point on the sphere around this object.
 */
#include "shell/cloud_test.hpp"

#include <cmath>
#include <numbers>

#include "engine/log/log.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/random.hpp"
#include "engine/math/random_generator.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"

// Inclination 0 points straight up; a quarter turn with azimuth 0 points along +Z.
engine::Vector3 CloudTest::Direction(double inclination, double azimuth) {
    return {static_cast<float>(std::sin(inclination) * std::sin(azimuth)),
            static_cast<float>(std::cos(inclination)),
            static_cast<float>(std::sin(inclination) * std::cos(azimuth))};
}

double CloudTest::Azimuth(int index) {
    return index * 2 * std::numbers::pi * std::numbers::phi;
}

void CloudTest::Start() {
    const double height = 1.0 - startHeight;
    // Only logged: the template that is present still gets its copies.
    if (cloudTemplate.Get() == nullptr || cloudCoreTemplate.Get() == nullptr)
        engine::Log::Error("The cloud test is missing its cloud or core template", this);
    if (const engine::GameObject* puff = cloudTemplate.Get()) {
        for (int i = 0; i < numViewDirections; ++i) {
            const double t = static_cast<double>(i) / numViewDirections;
            // The cosine, not the angle, falls evenly, which spreads the puffs evenly by area.
            // With 100 puffs and startHeight 0, index 50 has cosine 0.5, so 60 degrees.
            Place(*puff, std::acos(1 - t * height), i);
        }
    }
    if (randomizeCloudSeed) cloudSpawnSeed = engine::Random::Range(-10000, 10000);
    engine::RandomGenerator random(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(cloudSpawnSeed)));
    if (const engine::GameObject* core = cloudCoreTemplate.Get()) {
        // Only the inclination is random; the azimuth still follows the index, so the same seed
        // and settings repeat the layout.
        for (int i = 0; i < numClouds; ++i)
            Place(*core, std::acos(1 - height * random.NextDouble()), i);
    }
}

void CloudTest::Place(const engine::GameObject& original, double inclination, int index) {
    const engine::Vector3 at =
        transform().position() + Direction(inclination, Azimuth(index)) * spawnRadius;
    engine::Instantiate(original, at, engine::Quaternion::identity, &transform());
}
