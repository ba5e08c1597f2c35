/*
 * Checks where cloud puffs and cores are placed around a parent, how large a puff grows near
 * cores, and how a core circles its parent. The placement tests copy templates under a new object
 * and read the copies' positions back after a frame. The scale and rotation tests build single
 * objects without a spawner. Expected values are worked out from the geometry, with small
 * tolerances where floating point needs them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "shell/cloud_behavior_test.hpp"
#include "shell/cloud_core_test.hpp"
#include "shell/cloud_test.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

class CloudPlacementTest : public testing_support::EngineTest {
protected:
    // Inactive templates that the test places copies of.
    CloudPlacementTest() : puff(GameObject::Create("Puff")), core(GameObject::Create("Core")) {
        puff.SetActive(false);
        core.SetActive(false);
    }
    CloudTest& MakeCloudTest(Vector3 position, int views, int clouds) {
        GameObject& object = GameObject::Create("Clouds");
        // Kept inactive until the fields are set, so the component does not wake without templates
        // and counts. The copies are placed when a frame runs, which is why tests can still change
        // the seed after this returns.
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto& test = object.AddComponent<CloudTest>();
        test.cloudTemplate = &puff;
        test.cloudCoreTemplate = &core;
        test.numViewDirections = views;
        test.numClouds = clouds;
        object.SetActive(true);
        return test;
    }
    // Where the copies of a template were placed, in child order.
    static std::vector<Vector3> Placed(const CloudTest& test, const std::string& name) {
        // Puffs and cores are children of the same object, so the name with the "(Clone)" suffix
        // tells them apart. Positions are in world space.
        std::vector<Vector3> positions;
        const engine::Transform& parent = test.transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            const engine::Transform& child = parent.GetChild(i);
            if (child.gameObject().name == name + "(Clone)") positions.push_back(child.position());
        }
        return positions;
    }

    GameObject& puff;
    GameObject& core;
};

TEST_F(CloudPlacementTest, PuffsFollowAGoldenAngleSpiralOverTheCap) {
    const Vector3 centre{1, 2, 3};
    CloudTest& test = MakeCloudTest(centre, 8, 0);
    RunFrames(1);
    const std::vector<Vector3> puffs = Placed(test, "Puff");
    ASSERT_EQ(puffs.size(), 8u);
    // About 2 pi times 1.618034, the golden ratio. Less one full turn this is 0.618 of a turn, so
    // successive puffs do not line up.
    EXPECT_NEAR(CloudTest::Azimuth(1), 10.1664, 1e-4);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Heights fall in equal steps: puff 0 is at acos(1) = 0, straight up, puff 4 at acos(0.5)
        // = 60 degrees and 5 above the centre, and puff 7 still 1.25 above it. The divisor is 8.0
        // because an integer division would give 0 for all eight.
        const double inclination = std::acos(1 - i / 8.0);
        const Vector3 expected =
            centre + CloudTest::Direction(inclination, CloudTest::Azimuth(i)) * 10;
        EXPECT_NEAR(puffs[i].x, expected.x, 1e-4);
        EXPECT_NEAR(puffs[i].y, expected.y, 1e-4);
        EXPECT_NEAR(puffs[i].z, expected.z, 1e-4);
        // The upper half of the sphere, the first straight above.
        EXPECT_NEAR((puffs[i] - centre).Magnitude(), 10, 1e-4);
        EXPECT_GE(puffs[i].y, centre.y - 1e-4);
    }
    EXPECT_NEAR(puffs[0].y, centre.y + 10, 1e-4);
}

TEST_F(CloudPlacementTest, CoresRepeatForTheSameSeed) {
    CloudTest& first = MakeCloudTest({}, 0, 5);
    // The second spawner keeps its default seed, so this also holds that default to the same
    // placement as seed 0.
    first.cloudSpawnSeed = 0;
    CloudTest& second = MakeCloudTest({}, 0, 5);
    RunFrames(1);
    const std::vector<Vector3> cores = Placed(first, "Core");
    ASSERT_EQ(cores.size(), 5u);
    // Compared without a tolerance: the same seed must repeat the same draws exactly. Both parents
    // stand at the origin, so world positions can be compared.
    EXPECT_EQ(cores, Placed(second, "Core"));
    for (const Vector3& at : cores) EXPECT_NEAR(at.Magnitude(), 10, 1e-4);
}

TEST_F(CloudPlacementTest, ADrawnSeedIsKeptInTheRangeAndPlacesLikeThatSeed) {
    // Fixes the engine's generator, so the drawn seed is the same on each run.
    engine::Random::InitState(99);
    CloudTest& drawn = MakeCloudTest({}, 0, 4);
    drawn.randomizeCloudSeed = true;
    RunFrames(1);
    // The range is half open: -10000 may be drawn, 10000 may not.
    EXPECT_GE(drawn.cloudSpawnSeed, -10000);
    EXPECT_LT(drawn.cloudSpawnSeed, 10000);
    CloudTest& again = MakeCloudTest({}, 0, 4);
    again.cloudSpawnSeed = drawn.cloudSpawnSeed;
    RunFrames(1);
    EXPECT_EQ(Placed(drawn, "Core"), Placed(again, "Core"));
}

TEST_F(CloudPlacementTest, APuffsScaleFallsOffWithItsDistanceToTheNearestCore) {
    struct Case {
        const char* name;
        Vector3 offset;
        float scale;
    };
    // The values fit 1 - t * t, where t is the distance over the falloff, 3 across and 1.5 up:
    // half way, t = 0.5 gives 0.75. In the third case x and z are each within 3, but together they
    // are sqrt(4 + 6.25), about 3.2, away, so the two axes must be measured as one distance.
    const Case cases[] = {
        {"on the core", {0, 0, 0}, 1},
        {"three across", {3, 0, 0}, 0},
        {"beyond the horizontal falloff", {2, 0, 2.5f}, 0},
        {"above the vertical falloff", {0, 1.5f, 0}, 0},
        {"half way across", {1.5f, 0, 0}, 0.75f},
        {"half way up", {0, 0.75f, 0}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& coreObject = GameObject::Create("core");
        coreObject.transform().SetPosition({5, 5, 5});
        // The puff is given no link to this core; it has to find it by itself.
        coreObject.AddComponent<CloudCoreTest>();
        GameObject& puffObject = GameObject::Create("puff");
        puffObject.transform().SetPosition(Vector3{5, 5, 5} + c.offset);
        auto& behavior = puffObject.AddComponent<CloudBehaviorTest>();
        RunFrames(1);
        EXPECT_NEAR(behavior.transform().localScale().x, c.scale, 1e-4);
        EXPECT_NEAR(behavior.transform().localScale().y, c.scale, 1e-4);
        engine::DestroyImmediate(&coreObject);
        // The scale is worked out anew in a frame, so one has to pass before the loss of the core
        // shows.
        RunFrames(1);
        // The core is gone, so nothing swells the puff any more.
        EXPECT_EQ(behavior.transform().localScale().x, 0);
        engine::DestroyImmediate(&puffObject);
    }
}

// The puff sits on the second core and 1.5 from the first. By the falloff the first gives 0.75 * 2
// = 1.5 and the second 2, so the result is 2 and not their sum, 3.5.
TEST_F(CloudPlacementTest, TheLargestScaleOfAnyCoreWins) {
    for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{1.5f, 0, 0}}) {
        GameObject& object = GameObject::Create("core");
        object.transform().SetPosition(at);
        object.AddComponent<CloudCoreTest>().maxScale = 2;
    }
    GameObject& puffObject = GameObject::Create("puff");
    puffObject.transform().SetPosition({1.5f, 0, 0});
    auto& behavior = puffObject.AddComponent<CloudBehaviorTest>();
    RunFrames(1);
    EXPECT_NEAR(behavior.transform().localScale().z, 2, 1e-4);
}

TEST_F(CloudPlacementTest, ACoreTurnsAboutItsParentAtItsDrawnSpeed) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({1, 0, 1});
    GameObject& object = GameObject::Create("core", &parent);
    object.SetActive(false);
    object.transform().SetPosition({1, 2, 6});
    auto& turning = object.AddComponent<CloudCoreTest>();
    // Equal bounds leave one possible draw, 90. They are set while the object is inactive, before
    // the speed can be drawn.
    turning.rotSpeedMinMax = {90, 90};
    object.SetActive(true);
    // One second at 90 degrees a second: a quarter turn about the world's up,
    // which takes +Z to +X.
    step = 0.25f;
    RunFrames(4);
    EXPECT_EQ(turning.rotSpeed, 90);
    // Relative to the parent at (1, 0, 1) the core starts at (0, 2, 5). A quarter turn makes that
    // (5, 2, 0), which is (6, 2, 1) in the world, with the height unchanged.
    const Vector3 at = object.transform().position();
    EXPECT_NEAR(at.x, 6, 1e-3);
    EXPECT_NEAR(at.y, 2, 1e-3);
    EXPECT_NEAR(at.z, 1, 1e-3);
}

}  // namespace
