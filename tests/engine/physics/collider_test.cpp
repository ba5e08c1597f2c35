/*
 * Builds colliders in an empty world and compares their bounds, closest points and query results
 * with values worked out by hand. A table drives the geometry checks: each row adds a collider to
 * a freshly placed object, then compares its world bounds and one probe. The other tests change
 * scale, trigger flag or owner and look at the effect through raycasts and the contact journal.
 * What matters there is which changes show at once and which need a physics step first.
 */
#include "engine/physics/collider.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "physics_fixture.hpp"

namespace engine {
namespace {

using testing_support::ContactLog;
using testing_support::Journal;
using testing_support::PhysicsTest;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, BoundsAndClosestPointFollowTheShapeAndItsObject) {
    Mesh quad("quad");
    quad.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    // One row: the object gets position, euler and scale first, then make adds the collider. The
    // expected bounds and closest point are in world space.
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 boundsCenter;
        Vector3 boundsSize;
        Vector3 probe;
        Vector3 closest;
    };
    const std::vector<Case> cases = {
        {"box, scaled",
         [](GameObject& o) -> Collider& {
             // The center offset is scaled too: 10 + 1 * 2 = 12. The width becomes 2 * 2 = 4, so
             // the box spans x 10 to 14 and a probe at x 20 is clamped to 14.
             auto& box = o.AddComponent<BoxCollider>();
             box.SetSize({2, 4, 6});
             box.SetCenter({1, 0, 0});
             return box;
         },
         {10, 0, 0},
         {0, 0, 0},
         {2, 1, 1},
         {12, 0, 0},
         {4, 4, 6},
         {20, 1, 0},
         {14, 1, 0}},
        {"box, turned",
         [](GameObject& o) -> Collider& {
             // A quarter turn about Y swaps the X and Z extents, so 2 x 1 x 4 gets bounds of 4 x 1
             // x 2 and its near face lies at z 1.
             auto& box = o.AddComponent<BoxCollider>();
             box.SetSize({2, 1, 4});
             return box;
         },
         {0, 0, 0},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 0},
         {4, 1, 2},
         {0, 0, 5},
         {0, 0, 1}},
        {"box, point inside",
         [](GameObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {1, 1, 1},
         {0.2f, 0.1f, -0.3f},
         {0.2f, 0.1f, -0.3f}},
        {"sphere, largest scale",
         [](GameObject& o) -> Collider& {
             // A sphere stays round under uneven scale by taking the largest factor, 3, for its
             // radius. Its center follows the Y scale to y 3, which puts the top at 3 + 3 = 6.
             auto& sphere = o.AddComponent<SphereCollider>();
             sphere.SetRadius(1);
             sphere.SetCenter({0, 1, 0});
             return sphere;
         },
         {0, 0, 0},
         {0, 0, 0},
         {1, 3, 2},
         {0, 3, 0},
         {6, 6, 6},
         {0, 10, 0},
         {0, 6, 0}},
        {"capsule along X",
         [](GameObject& o) -> Collider& {
             // Height counts the round caps, so half of 3 puts the tip at x 1.5.
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetHeight(3);
             capsule.SetDirection(0);
             return capsule;
         },
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {3, 1, 1},
         {5, 0, 0},
         {1.5f, 0, 0}},
        {"capsule side",
         [](GameObject& o) -> Collider& {
             // The X scale of 2 widens the radius from 0.5 to 1 while the height stays 3. The
             // straight part then reaches y 1.5 - 1 = 0.5, just where the probe sits, so the
             // answer is straight sideways at x 1.
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetHeight(3);
             return capsule;
         },
         {0, 0, 0},
         {0, 0, 0},
         {2, 1, 1},
         {0, 0, 0},
         {2, 3, 2},
         {4, 0.5f, 0},
         {1, 0.5f, 0}},
        {"mesh, scaled",
         [&quad](GameObject& o) -> Collider& {
             // The flat quad gives bounds of zero height. Scaled, it reaches z -2, and the probe
             // drops onto that edge at y 1.
             auto& mesh = o.AddComponent<MeshCollider>();
             mesh.SetSharedMesh(&quad);
             return mesh;
         },
         {0, 1, 0},
         {0, 0, 0},
         {2, 1, 2},
         {0, 1, 0},
         {4, 0, 4},
         {1, 3, -5},
         {1, 1, -2}},
        {"character controller, upright",
         [](GameObject& o) -> Collider& {
             // Rotation swings the center offset from (0, 1, 0) to (-1, 0, 0), but the capsule
             // itself stays upright, and the scale of 3 changes neither its offset nor its size.
             auto& walker = o.AddComponent<CharacterController>();
             walker.SetCenter({0, 1, 0});
             return walker;
         },
         {0, 0, 0},
         {0, 0, 90},
         {3, 3, 3},
         {-1, 0, 0},
         {1, 2, 1},
         {-1, 5, 0},
         {-1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create(c.name);
        object.transform().SetPosition(c.position);
        object.transform().SetEulerAngles(c.euler);
        object.transform().SetLocalScale(c.scale);
        Collider& collider = c.make(object);
        ExpectNear(collider.bounds().center, c.boundsCenter);
        ExpectNear(collider.bounds().Size(), c.boundsSize);
        ExpectNear(collider.ClosestPoint(c.probe), c.closest);
    }
}

TEST_F(ColliderTest, ScaleStretchesWhatQueriesHit) {
    BoxCollider& box = Box("box", {0, 0, 0}, {1, 1, 1});
    box.transform().SetLocalScale({4, 1, 1});
    // The largest factor, 3, gives a radius of 1.5, so the ray along Z meets the ball at z -1.5
    // although only Z was stretched.
    SphereCollider& ball = Sphere("ball", {0, 10, 0}, 0.5f);
    ball.transform().SetLocalScale({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, Vector3::right, hit));
    EXPECT_NEAR(hit.point.x, -2, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, -10}, Vector3::forward, hit));
    EXPECT_NEAR(hit.point.z, -1.5f, 1e-3f);

    // Scaled later, the shape is rebuilt at the next step.
    Steps(1);
    box.transform().SetLocalScale({1, 1, 1});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({-10, 0, 0}, Vector3::right, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
}

TEST_F(ColliderTest, TriggerFlagTakesEffectAtOnce) {
    BoxCollider& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider& ball = Sphere("ball", {0, 0.5f, 0}, 0.5f);
    ball.gameObject().AddComponent<Rigidbody>();
    Journal journal;
    ball.gameObject().AddComponent<ContactLog>(journal, "ball");
    // The ray comes down at z 3, clear of the ball's radius of 0.5, so only the floor can answer.
    // Triggers are ignored, which makes the result follow the floor's flag.
    const auto hitsFloor = [] {
        return Physics::Raycast({0, 5, 3}, Vector3::down, 10, Physics::AllLayers,
                                QueryTriggerInteraction::Ignore);
    };
    Steps(20);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(hitsFloor());

    floor.SetIsTrigger(true);
    // No step has run since the flag changed, so the query itself must already see it.
    EXPECT_FALSE(hitsFloor());
    journal.clear();
    Steps(20);
    EXPECT_LT(ball.transform().position().y, 0.0f);
    ASSERT_FALSE(journal.empty());
    // The solid contact ends before the trigger overlap begins, both for the same pair of
    // colliders.
    EXPECT_EQ(journal.front(), "ball.CollisionExit(floor)");
    EXPECT_EQ(journal[1], "ball.TriggerEnter(floor)");

    floor.SetIsTrigger(false);
    EXPECT_TRUE(hitsFloor());
}

TEST_F(ColliderTest, CopyKeepsItsShapeAndJoinsOnItsOwn) {
    BoxCollider& original = Box("crate", {0, 0, 5}, {2, 1, 1});
    original.SetCenter({0, 0, 1});
    original.SetIsTrigger(true);
    // Cloning the component clones its whole object, so the copy stands at the same place with its
    // own collider.
    BoxCollider& copy = Instantiate(original);
    EXPECT_EQ(copy.size(), Vector3(2, 1, 1));
    EXPECT_EQ(copy.center(), Vector3(0, 0, 1));
    EXPECT_TRUE(copy.isTrigger());
    // With the original gone, only the copy is left for the ray to hit, which shows that it was
    // registered by itself.
    DestroyImmediate(&original.gameObject());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider.Get(), &copy);
    // The center lies at z 5 + 1 = 6 and half the depth is 0.5, so the front face is at 5.5. The
    // default query also hits triggers.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(ColliderTest, CapsuleRefusesADirectionThatIsNoAxis) {
    auto& capsule = GameObject::Create("pill").AddComponent<CapsuleCollider>();
    capsule.SetDirection(3);
    // The refused value leaves the default, Y, in place.
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"A capsule's direction is 0 (X), 1 (Y) or 2 (Z), not 3"}));
}

}  // namespace
}  // namespace engine
