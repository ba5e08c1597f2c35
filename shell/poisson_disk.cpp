/*
 * Draws the square cells around the object and one hemisphere in each. OnDrawGizmosSelected snaps
 * the object's position to the grid and walks the cells, and RandomPointInsideBox turns the
 * numbers RandomGridValue derives from Hash into a size and a place. No cell is stored between
 * passes: while the settings stay the same, moving the object changes which cells are shown, not
 * what they hold.
 */
#include "shell/poisson_disk.hpp"

#include <algorithm>
#include <cmath>

#include "core/ox_debug.hpp"
#include "engine/object/transform.hpp"

namespace {

// Draws in a colour and puts the debug colour back.
class DrawColor {
public:
    explicit DrawColor(engine::Color color) : previous_(OXDebug::Color) { OXDebug::Color = color; }
    ~DrawColor() { OXDebug::Color = previous_; }
    // A copy would put the old colour back a second time.
    DrawColor(const DrawColor&) = delete;
    DrawColor& operator=(const DrawColor&) = delete;

private:
    engine::Color previous_;
};

std::uint64_t SeedOf(std::int32_t seed) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
}

std::int32_t RoundedIndex(float value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

void PoissonDisk::RandomizeRandom() {
    random = engine::RandomGenerator(SeedOf(Seed));
}

std::int32_t PoissonDisk::Hash(std::int32_t x, std::int32_t y, std::int32_t seed) {
    // Unsigned sums wrap by definition, where signed overflow would be undefined. Seed 1, x 2, y 3
    // gives 961 + 62 + 3 = 1026.
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return static_cast<std::int32_t>(u(seed) * 961u + u(x) * 31u + u(y));
}

std::pair<float, engine::Vector2> PoissonDisk::RandomGridValue(std::int32_t x, std::int32_t y,
                                                               std::int32_t seed) {
    engine::RandomGenerator generator(SeedOf(Hash(x, y, seed)));
    // Three separate statements fix the order of the draws: the first decides the size, the next
    // two the place.
    const auto a = static_cast<float>(generator.NextDouble());
    const auto b = static_cast<float>(generator.NextDouble());
    const auto c = static_cast<float>(generator.NextDouble());
    return {a, {b, c}};
}

float PoissonDisk::RoundToNearest(float value, float increment) {
    return std::nearbyint(value / increment) * increment;
}

void PoissonDisk::RandomPointInsideBox(engine::Vector3 centre, std::int32_t x, std::int32_t y,
                                       float minRadius, float maxRadius, float spacingAdd,
                                       std::int32_t seed) const {
    const auto [a, bc] = RandomGridValue(x, y, seed);
    const float radius =
        minRadius + (maxRadius - minRadius) * std::clamp(SizeDistribution.Evaluate(a), 0.0f, 1.0f);
    // The room left for moving the centre. With a maxRadius of 0.5 and no spacing, a radius of 0.3
    // leaves 0.2 each way, so the hemisphere ends at most 0.5 from the middle.
    const float reach = maxRadius + spacingAdd - radius;
    const engine::Vector3 at =
        centre + engine::Vector3((std::clamp(bc.x, 0.0f, 1.0f) * 2 - 1) * reach, 0,
                                 (std::clamp(bc.y, 0.0f, 1.0f) * 2 - 1) * reach);
    const DrawColor red(engine::Color::red);
    OXDebug::DrawHemisphere(at, engine::Vector3::up, radius);
}

void PoissonDisk::OnDrawGizmosSelected() {
    RandomizeRandom();
    const float cell = MaxRadius + SpacingAdd;
    // Written as a negation so that NaN stops here too, before the divisions by cell.
    if (!(cell > 0)) return;
    const int count = static_cast<int>(std::ceil(DrawDistance / cell));
    const engine::Vector3 position = transform().position();
    const float cx = RoundToNearest(position.x, cell);
    const float cz = RoundToNearest(position.z, cell);
    const std::int32_t gx = RoundedIndex(cx / cell);
    const std::int32_t gz = RoundedIndex(cz / cell);
    // Centres the block: 5 cells run from -2 to 2, while 4 run from -2 to 1.
    const int k = count % 2 != 0 ? (count - 1) / 2 : count / 2;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const engine::Vector3 centre(cx + static_cast<float>(i - k) * cell, position.y,
                                         cz + static_cast<float>(j - k) * cell);
            {
                const DrawColor grid(GridColor);
                OXDebug::DrawCube(centre, {cell, 0, cell});
            }
            // Halved because a cell is MaxRadius + SpacingAdd wide and the box is measured from
            // its middle.
            RandomPointInsideBox(centre, gx + i, gz + j, MinRadius / 2, MaxRadius / 2,
                                 SpacingAdd / 2, Seed);
        }
    }
}
