/*
 * Tests a culling area in a running scene: which points its shape contains, and whether the
 * objects it governs are shown as the player enters, leaves or is switched off. The lamp area
 * comes with the loaded world, while the other areas are built during the test and switched on
 * once configured. Checks read the active state of the governed objects together with
 * PlayerInside, so the visible effect and the recorded state must agree.
 */
#include "player/cull_area.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "world_rig.hpp"

namespace player_testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Ondravex::PlayerController::CullArea;
using Ondravex::PlayerController::CullAreaObjectType;
using Ondravex::PlayerController::CullAreaShape;
using Ondravex::PlayerController::CullAreaType;

// The lamp tests need this point inside the lamp area and the world origin outside it.
constexpr Vector3 kInLampArea{-8, 0, 4};

class CullAreaTest : public WorldRigTest {
protected:
    // Members are initialised in the order they are declared, so player has to stay declared above
    // lamps: LoadWorld must have run before Named looks for the lamp area.
    CullAreaTest() : player(LoadWorld()), lamps(*Named("Lamp Area").GetComponent<CullArea>()) {}

    // Takes the answer from the first child and expects the second to match it. A mismatch is
    // recorded as a failure, but the test goes on.
    bool LampsOn() const {
        const engine::Transform& area = lamps.transform();
        bool on = area.GetChild(0).gameObject().activeSelf();
        EXPECT_EQ(area.GetChild(1).gameObject().activeSelf(), on);
        return on;
    }

    // An area of that shape at the origin, made in the running scene.
    static CullArea& MakeArea(CullAreaShape shape, Vector3 position = {40, 0, 40}) {
        GameObject& object = GameObject::Create("Area");
        object.transform().SetPosition(position);
        // The object is inactive while the component is added and its shape set, so activation
        // meets the chosen shape and not the default one.
        object.SetActive(false);
        auto& area = object.AddComponent<CullArea>();
        area.AreaShape = shape;
        object.SetActive(true);
        return area;
    }

    Player& player;
    CullArea& lamps;
};

// The box stands on its origin: y runs from 0 to 1 and x and z from -0.5 to 0.5, with points on a
// face outside, so {0, 0, 0} fails. The cylinder case {5, 0.5, 5} passes despite radius 1, as
// height alone decides there, with y 0 inside and y 1 outside. The last hemisphere point lies just
// outside: 0.99² + 0.2² = 1.0201, more than 1.
TEST_F(CullAreaTest, EachShapeHoldsThePointsInsideItsBounds) {
    struct Case {
        CullAreaShape shape;
        Vector3 local;
        bool inside;
    };
    // Size (1, 1, 1), radius 1, height 1.
    const Case cases[] = {
        {CullAreaShape::Box, {0.4f, 0.9f, 0}, true},
        {CullAreaShape::Box, {0.6f, 0.2f, 0}, false},
        {CullAreaShape::Box, {0.5f, 0.5f, 0}, false},
        {CullAreaShape::Box, {0, 0, 0}, false},
        {CullAreaShape::Box, {0, 0.5f, -0.49f}, true},
        {CullAreaShape::Sphere, {0, -0.9f, 0}, true},
        {CullAreaShape::Sphere, {1, 0, 0}, false},
        {CullAreaShape::Cylinder, {0, 0, 0}, true},
        {CullAreaShape::Cylinder, {5, 0.5f, 5}, true},
        {CullAreaShape::Cylinder, {0, 1, 0}, false},
        {CullAreaShape::Cylinder, {0, -0.01f, 0}, false},
        {CullAreaShape::Hemisphere, {0, 0, 0.9f}, true},
        {CullAreaShape::Hemisphere, {0, -0.1f, 0}, false},
        {CullAreaShape::Hemisphere, {0, 0.99f, 0.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.shape)) + " " + Show(c.local));
        CullArea& area = MakeArea(c.shape);
        // Moved (to where the sums stay exact), so the test is made in the area's own space.
        area.transform().SetPosition({40, 2, 40});
        EXPECT_EQ(area.PointInsideArea(area.transform().TransformPoint(c.local)), c.inside);
    }
}

TEST_F(CullAreaTest, ItsObjectsShowOnlyWhileThePlayerIsInside) {
    EXPECT_FALSE(LampsOn()) << "forced off at creation";
    EXPECT_FALSE(lamps.PlayerInside);
    std::vector<bool> heard;
    // The listener joins after the area was forced off, so the list holds just the later changes.
    // A repeated notification would make it longer than the two expected entries.
    lamps.OnStateChanged.AddListener([&](bool inside) { heard.push_back(inside); });

    Put(player, kInLampArea);
    EXPECT_TRUE(LampsOn());
    EXPECT_TRUE(lamps.PlayerInside);
    Put(player, {0, 0, 0});
    EXPECT_FALSE(LampsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(CullAreaTest, AnAreaMadeAroundThePlayerStartsOn) {
    // The area sits 0.1 below the player, which puts the player at local height 0.1. At height 0
    // the point would be on the box's bottom face and count as outside. No frame runs before the
    // check, so activation itself must find the player.
    CullArea& area =
        MakeArea(CullAreaShape::Box, player.transform().position() - Vector3{0, 0.1f, 0});
    EXPECT_TRUE(area.PlayerInside);
}

TEST_F(CullAreaTest, ThePlayerSwitchedOffInsideTurnsItOff) {
    Put(player, kInLampArea);
    ASSERT_TRUE(LampsOn());
    // Whether the trigger's exit or the re-check sees it first, the area ends off.
    player.gameObject().SetActive(false);
    // The wait outlasts one re-check interval, so a re-check falls due before the result is read.
    RunFor(CullArea::kRecheckInterval + 0.1f);
    EXPECT_FALSE(LampsOn());
}

TEST_F(CullAreaTest, ADynamicAreaMovedOntoThePlayerSwitchesOnOthers) {
    GameObject& sign = GameObject::Create("Sign");
    GameObject& object = GameObject::Create("Moving Area");
    object.transform().SetPosition({20, 0, 20});
    object.SetActive(false);
    auto& area = object.AddComponent<CullArea>();
    area.AreaType = CullAreaType::Dynamic;
    // With Others the area governs the objects listed in AreaObjects; the sign is not its child.
    area.HideObject = CullAreaObjectType::Others;
    area.AreaSize = {2, 3, 2};
    area.AreaObjects = {&sign};
    object.SetActive(true);
    EXPECT_FALSE(sign.activeSelf());

    // Here the area moves and the player stands still, and a single frame has to be enough to
    // notice it.
    object.transform().SetPosition(player.transform().position());
    RunFrames(1);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_TRUE(area.PlayerInside);
}

}  // namespace
}  // namespace player_testing
