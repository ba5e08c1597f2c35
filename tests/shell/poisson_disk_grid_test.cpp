/*
 * Tests the static arithmetic behind PoissonDisk's grid and then the gizmo drawing built on it.
 * The first tests pin the hash, the rounding and the random values of a cell with plain numbers.
 * The others place a component with Make, draw it with Drawn and count or measure the debug lines
 * it leaves. The platform and the line list are static, so the fixture selects the editor and
 * Drawn starts the list anew each time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/ox_debug.hpp"
#include "engine/app/application.hpp"
#include "engine/debug/debug_lines.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "shell/poisson_disk.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::Color;
using engine::DebugLine;
using engine::Vector3;

class PoissonDiskTest : public testing_support::EngineTest {
protected:
    PoissonDiskTest() { engine::Application::SetPlatform(engine::RuntimePlatform::Editor); }

    PoissonDisk& Make(Vector3 position) {
        engine::GameObject& object = engine::GameObject::Create("Grid");
        object.transform().SetPosition(position);
        auto& disk = object.AddComponent<PoissonDisk>();
        // A straight curve from 0 to 1 gives back the value it is asked for, so a random value is
        // not reshaped before it sizes a hemisphere.
        disk.SizeDistribution = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return disk;
    }
    // Returns the lines as a copy, which lets a test draw twice and still compare the first result
    // after the list has been restarted.
    static std::vector<DebugLine> Drawn(PoissonDisk& disk) {
        engine::DebugLines::BeginFrame();
        disk.OnDrawGizmosSelected();
        const auto lines = engine::DebugLines::Lines();
        return {lines.begin(), lines.end()};
    }
    static int CountColored(const std::vector<DebugLine>& lines, Color color) {
        int count = 0;
        for (const DebugLine& line : lines) count += line.color == color ? 1 : 0;
        return count;
    }
};

TEST_F(PoissonDiskTest, HashWrapsAsThirtyTwoBitIntegers) {
    struct Case {
        std::int32_t x, y, seed, hash;
    };
    // The rows agree with (seed * 31 + x) * 31 + y in wrapping 32-bit arithmetic. For 1, 2, 3 that
    // is (93 + 1) * 31 + 2 = 2916. With a seed of INT_MAX the product overflows and wraps round to
    // INT_MAX - 960, so a wider integer would give a different hash.
    const Case cases[] = {
        {1, 2, 3, 2916},
        {0, 0, 0, 0},
        {-1, -1, -1, -993},
        {0, 0, INT_MAX, 2147482687},
        {INT_MAX, 0, 0, INT_MAX - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.seed);
        EXPECT_EQ(PoissonDisk::Hash(c.x, c.y, c.seed), c.hash);
    }
}

TEST_F(PoissonDiskTest, RoundToNearestTakesHalvesToTheEvenMultiple) {
    struct Case {
        float value, increment, rounded;
    };
    // The value is judged in multiples of the increment: 7.5 / 5 is 1.5 and goes up to 2, giving
    // 10, while 12.5 / 5 is 2.5 and goes down to 2, giving 10 as well. Rounding halves away from
    // zero would make the second one 15.
    const Case cases[] = {
        {2.5f, 1, 2}, {3.5f, 1, 4},  {-2.5f, 1, -2}, {2.4f, 1, 2},
        {7, 5, 5},    {7.5f, 5, 10}, {12.5f, 5, 10}, {0.75f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.increment);
        EXPECT_FLOAT_EQ(PoissonDisk::RoundToNearest(c.value, c.increment), c.rounded);
    }
}

TEST_F(PoissonDiskTest, ACellsRandomValuesDependOnItsIndexAndSeedAlone) {
    const auto value = PoissonDisk::RandomGridValue(4, -7, 11);
    // Asking twice must give the same values, so no generator state may carry over between calls.
    // The next two checks change one input at a time.
    EXPECT_EQ(PoissonDisk::RandomGridValue(4, -7, 11), value);
    EXPECT_NE(PoissonDisk::RandomGridValue(5, -7, 11), value);
    EXPECT_NE(PoissonDisk::RandomGridValue(4, -7, 12), value);
    // All three values of a cell lie from 0 up to but not including 1.
    for (const float v : {value.first, value.second.x, value.second.y}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

TEST_F(PoissonDiskTest, EveryCellIsOutlinedWithOneRedHemisphere) {
    engine::DebugLines::BeginFrame();
    OXDebug::DrawCube({}, {1, 0, 1});
    // Line counts are measured from the drawing helpers and not written as numbers, so the test
    // holds if a cube or hemisphere is drawn with more or fewer segments.
    const int perCell = static_cast<int>(engine::DebugLines::Lines().size());
    engine::DebugLines::BeginFrame();
    OXDebug::DrawHemisphere({}, Vector3::up, 0.4f);
    const int perHemisphere = static_cast<int>(engine::DebugLines::Lines().size());

    struct Case {
        float drawDistance;
        int count;
    };
    // The count is per side, so a distance of 2 gives 4 cells and 3 gives 9. A distance of 2.5
    // also gives 3 a side and so 9 cells.
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{2.5f, 3}}) {
        SCOPED_TRACE(c.drawDistance);
        // The position is off the origin on all three axes, so the counts do not rest on a centred
        // grid.
        PoissonDisk& disk = Make({0.4f, 1, 0.4f});
        disk.DrawDistance = c.drawDistance;
        disk.GridColor = Color::green;
        const std::vector<DebugLine> lines = Drawn(disk);
        EXPECT_EQ(CountColored(lines, Color::green), c.count * c.count * perCell);
        EXPECT_EQ(CountColored(lines, Color::red), c.count * c.count * perHemisphere);
        // The drawing colour is put back.
        EXPECT_EQ(OXDebug::Color, Color::white);
        // The same place draws the same grid.
        EXPECT_EQ(Drawn(disk).size(), lines.size());
    }
}

TEST_F(PoissonDiskTest, AHemisphereStaysInsideItsCell) {
    PoissonDisk& disk = Make({});
    disk.DrawDistance = 1;
    disk.MaxRadius = 2;
    disk.MinRadius = 1;
    const std::vector<DebugLine> lines = Drawn(disk);
    // One cell of side 2 about the origin; the hemisphere's reach keeps it inside.
    ASSERT_FALSE(lines.empty());
    // Both ends of each line are checked, outline and hemisphere alike, with a small allowance for
    // float error. Y is left out because the cell bounds the hemisphere only across the ground
    // plane. The assertion before the loop stops an empty drawing from passing.
    for (const DebugLine& line : lines) {
        for (const Vector3 p : {line.from, line.to}) {
            EXPECT_LE(std::abs(p.x), 1.0f + 1e-4f);
            EXPECT_LE(std::abs(p.z), 1.0f + 1e-4f);
        }
    }
}

TEST_F(PoissonDiskTest, NothingIsDrawnOutsideTheEditor) {
    // Replaces the editor platform chosen by the fixture, before the component is made and drawn.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    PoissonDisk& disk = Make({});
    EXPECT_TRUE(Drawn(disk).empty());
}

}  // namespace
