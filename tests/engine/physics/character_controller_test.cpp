/*
 * Drives a capsule-shaped character through small worlds of boxes and checks where it ends up,
 * what it reports touching and whether it stands on ground. The fixture lays a floor with its top
 * at y = 0, Walker settles a character on it, and Walk repeats short moves with a downward part in
 * each. Expected positions include the skin width, the gap the controller keeps to surfaces. The
 * limits for steps and slopes are bracketed by cases on either side.
 */
#include "engine/physics/character_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/physics/physics.hpp"
#include "physics_fixture.hpp"

namespace engine {
namespace {

using testing_support::PhysicsTest;

class CharacterControllerTest : public PhysicsTest {
protected:
    // Centred at -0.5 and 1 thick, so the top lies at y = 0 and heights can be read directly as
    // distances from the floor.
    CharacterControllerTest() { Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A 2 m tall capsule of radius 0.5 whose object stands at its feet,
    // settled on the floor.
    CharacterController& Walker(Vector3 feet = {0, 0, 0}) {
        GameObject& object = GameObject::Create("walker");
        // Starts slightly above the floor, so the capsule does not begin inside it; the downward
        // move below then brings it to rest.
        object.transform().SetPosition(feet + Vector3(0, 0.1f, 0));
        auto& walker = object.AddComponent<CharacterController>();
        // Half the height of 2, which puts the bottom of the capsule at the object's position, so
        // Feet can return that position.
        walker.SetCenter({0, 1, 0});
        walker.Move({0, -0.5f, 0});
        return walker;
    }

    static Vector3 Feet(const CharacterController& c) { return c.transform().position(); }

    // Walks along the direction in steps of the length, as a game does with gravity on.
    static void Walk(CharacterController& c, Vector3 direction, int moves, float length = 0.05f) {
        // The downward part is added to each step and not scaled by `length`; 60 moves at the
        // default length cover 3 m.
        for (int i = 0; i < moves; ++i) c.Move(direction * length + Vector3(0, -0.05f, 0));
    }

    // A ramp rising along +X from the floor at x = 1.
    static BoxCollider& Ramp(float degrees) {
        const float radians = degrees * Mathf::Deg2Rad;
        const Vector3 along{std::cos(radians), std::sin(radians), 0};
        const Vector3 normal{-std::sin(radians), std::cos(radians), 0};
        BoxCollider& ramp =
            Box("ramp", Vector3(1, 0, 0) + along * 5.0f - normal * 0.5f, {10, 1, 6});
        ramp.transform().SetRotation(Quaternion::Euler(0, 0, degrees));
        return ramp;
    }
};

TEST_F(CharacterControllerTest, GroundedOnTheFloorAndNotInTheAir) {
    CharacterController& walker = Walker();
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(Feet(walker).y, walker.skinWidth, 1e-3f);

    // Walking on keeps it on the floor, even without pressing down.
    walker.Move({0.1f, 0, 0});
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(Feet(walker).y, walker.skinWidth, 1e-3f);

    EXPECT_EQ(walker.Move({0, 1, 0}), CollisionFlags::None);
    EXPECT_FALSE(walker.isGrounded());
    EXPECT_NEAR(Feet(walker).y, walker.skinWidth + 1, 1e-3f);
    // It hangs 1 m up and drops only 0.2, so it must still be in the air.
    walker.Move({0.1f, -0.2f, 0});
    EXPECT_FALSE(walker.isGrounded());

    // Asks for more than the 0.8 m that is left, so the floor cuts the move short.
    EXPECT_EQ(walker.Move({0, -3, 0}), CollisionFlags::Below);
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(Feet(walker).y, walker.skinWidth, 1e-3f);

    // A ceiling stops a jump.
    Box("ceiling", {0, 3.5f, 0}, {4, 1, 4});
    EXPECT_TRUE(HasFlag(walker.Move({0, 2, 0}), CollisionFlags::Above));
    // The underside of the ceiling is at 3.5 - 0.5 = 3, and the head is 2 above the feet.
    EXPECT_NEAR(Feet(walker).y + 2, 3 - walker.skinWidth, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("wall", {0, 1, 2}, {20, 2, 0.5f});
    CharacterController& walker = Walker();
    CollisionFlags flags = CollisionFlags::None;
    // Each move pushes into the wall and along it; 30 moves of 0.1 would cover 3 m along x without
    // friction.
    for (int i = 0; i < 30; ++i) flags = walker.Move({0.1f, -0.05f, 0.1f});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    const Vector3 at = Feet(walker);
    // The near face is half the wall's thickness of 0.5 in front of its centre, at 1.75.
    EXPECT_NEAR(at.z, 2 - 0.25f - walker.radius() - walker.skinWidth, 0.01f);
    // Along the wall it lost no more than the first touch cost.
    EXPECT_GT(at.x, 2.9f);
    EXPECT_NEAR(at.y, walker.skinWidth, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    // 0.28 and 0.35 lie on either side of the default step offset; changing that default beyond
    // either means changing these heights.
    const std::vector<Case> cases = {{0.1f, true}, {0.28f, true}, {0.35f, false}, {0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Centred at 6 and 10 long, so its front edge is at x = 1, well within the 3 m walked.
        BoxCollider& block = Box("step", {6, c.height / 2, 0}, {10, c.height, 4});
        CharacterController& walker = Walker();
        Walk(walker, Vector3::right, 60);
        const Vector3 at = Feet(walker);
        if (c.climbs) {
            EXPECT_GT(at.x, 2.9f);
            EXPECT_NEAR(at.y, c.height + walker.skinWidth, 1e-3f);
        } else {
            // Its round bottom gets it a little nearer than its side would.
            EXPECT_LT(at.x, 1 - walker.radius() + 0.05f);
            EXPECT_GT(at.x, 1 - walker.radius() - walker.skinWidth - 0.01f);
            EXPECT_NEAR(at.y, walker.skinWidth, 1e-3f);
        }
        EXPECT_TRUE(walker.isGrounded());
        // Removed at once, so the next case starts on an empty floor without a frame in between.
        DestroyImmediate(&walker.gameObject());
        DestroyImmediate(&block.gameObject());
    }
}

TEST_F(CharacterControllerTest, WalksSlopesUpToItsSlopeLimitOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    // 40 and 50 degrees lie on either side of the default slope limit.
    const std::vector<Case> cases = {{15, true}, {40, true}, {50, false}, {70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        BoxCollider& ramp = Ramp(c.degrees);
        CharacterController& walker = Walker();
        Walk(walker, Vector3::right, 80);
        const Vector3 at = Feet(walker);
        if (c.climbs) {
            EXPECT_GT(at.x, 3.0f);
            // The ramp starts at x = 1; measuring from 1.5 leaves half a metre of slack, so this
            // proves a climb without fixing the exact contact.
            EXPECT_GT(at.y, (at.x - 1.5f) * std::tan(c.degrees * Mathf::Deg2Rad));
        } else {
            EXPECT_LT(at.x, 1.0f);
            EXPECT_LT(at.y, 0.3f);
        }
        EXPECT_TRUE(walker.isGrounded());
        DestroyImmediate(&walker.gameObject());
        DestroyImmediate(&ramp.gameObject());
    }
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    Box("wall", {1, 1, 0}, {0.5f, 2, 4});
    CharacterController& walker = Walker({-1, 0, 0});
    RunFrames(1);
    walker.Move({0.1f, 0, 0});
    EXPECT_NEAR(walker.velocity().x, 0.1f / Time::kFixedDeltaTime, 1e-3f);
    EXPECT_NEAR(walker.velocity().y, 0, 1e-3f);
    // Against the wall, only what it really moved.
    for (int i = 0; i < 20; ++i) walker.Move({0.1f, 0, 0});
    // The wall's face is at 0.75, so the capsule has little more than a metre to go; the 20 moves
    // ask for 2 m, and the last ones are fully blocked.
    EXPECT_NEAR(walker.velocity().x, 0, 1e-3f);
}

TEST_F(CharacterControllerTest, DisabledControllerStaysPutAndIsNotInTheWorld) {
    CharacterController& walker = Walker();
    const Vector3 at = Feet(walker);
    // The ray runs level at y = 1, above the floor, so the walker is the only thing it can hit.
    EXPECT_TRUE(Physics::Raycast({0, 1, -5}, Vector3::forward, 10));
    walker.SetEnabled(false);
    EXPECT_EQ(walker.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(walker), at);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Move was called on a character controller that is not active; it stays put"}));
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, Vector3::forward, 10));
}

TEST_F(CharacterControllerTest, ItsOwnCollidersAndTriggersAreNotInItsWay) {
    CharacterController& walker = Walker();
    // A solid hit box on the walker and a trigger ahead.
    GameObject& hitBox = GameObject::Create("hit box", &walker.gameObject());
    // Its centre is 0.3 from the capsule's axis, inside the radius of 0.5, so the two overlap
    // throughout the walk.
    hitBox.transform().SetLocalPosition({0.3f, 1, 0});
    hitBox.AddComponent<BoxCollider>();
    // Spans x from 1.5 to 2.5, right across the 3 m path, so a trigger that blocked would stop the
    // walker well short of 2.9.
    Box("zone", {2, 1, 0}, {1, 2, 4}).SetIsTrigger(true);
    Walk(walker, Vector3::right, 60);
    EXPECT_GT(Feet(walker).x, 2.9f);
}

}  // namespace
}  // namespace engine
