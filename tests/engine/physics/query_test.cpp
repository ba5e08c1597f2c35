/*
 * Checks the scene queries of `Physics` (rays, sphere and box casts, sphere overlaps) against a
 * few colliders placed so that every expected distance can be worked out by hand. Most tests build
 * the scene with the fixture's `Box` and `Sphere`, run a query and turn the result into object
 * names, so one comparison covers both which colliders were found and their order. Tests with many
 * variations walk a table of cases over one shared scene. Later tests change the scene between
 * queries, where it matters whether a physics step or a frame has run in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "physics_fixture.hpp"

namespace engine {
namespace {

using testing_support::PhysicsTest;

// Keeps the order of the hits and any repeats, so comparing the result checks sorting as well as
// membership. Each hit must have a game object, since the pointer is followed without a check.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const RaycastHit& hit : hits) names.push_back(hit.gameObject()->name);
    return names;
}

// The same for overlap results, which are plain colliders without a distance; their order is the
// order of making.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    names.reserve(colliders.size());
    for (const Collider* c : colliders) names.push_back(c->gameObject().name);
    return names;
}

class PhysicsQueryTest : public PhysicsTest {};

// One scene serves all the cases; only the query changes. Casts that hit several things must list
// them from near to far.
TEST_F(PhysicsQueryTest, CastsKeepToTheLayerMaskAndTheTriggerChoice) {
    // Along +Z: a trigger, a wall, a box on "Ignore Raycast", a far sphere.
    Box("trigger", {0, 0, 3}, {2, 2, 0.5f}).SetIsTrigger(true);
    // Sizes are full extents, so the near face is at 5 - 0.25 = 4.75. The last argument is the
    // layer.
    Box("wall", {0, 0, 5}, {2, 2, 0.5f}, 8);
    // Layer 2 is outside `DefaultRaycastLayers` but inside `AllLayers`, so this box shows up just
    // in cases that use the latter.
    Box("ignored", {0, 0, 6.5f}, {2, 2, 0.5f}, 2);
    // The near point of the sphere is at 8 - 0.5 = 7.5.
    Sphere("far", {0, 0, 8}, 0.5f, 9);

    enum class Kind { Ray, Sphere, Box };
    using Q = QueryTriggerInteraction;
    struct Case {
        const char* name;
        Kind kind;
        LayerMask mask;
        Q triggers;
        // Handed to `SetQueriesHitTriggers`; it decides the result only when `triggers` is
        // `UseGlobal`.
        bool global;
        float maxDistance;
        std::vector<std::string> expected;
        // Distance to the nearest hit, not compared when `expected` is empty.
        float firstDistance;
    };
    // Bits 8 and 9 pick the wall and the far sphere, leaving out the trigger and the ignored box.
    const LayerMask walls{(1u << 8) | (1u << 9)};
    // A cast shape stops earlier than a ray by its own reach. The trigger's face is at 2.75, so
    // the sphere of radius 0.4 travels 2.35 and the box of half size 0.3 travels 2.45. The length
    // limit counts that travel: with 7.0 the sphere meets the ignored box at 6.25 - 0.4 = 5.85,
    // but the far sphere would need 7.5 - 0.4 = 7.1 and is left out.
    const std::vector<Case> cases = {
        {"ray, default layers",
         Kind::Ray,
         Physics::DefaultRaycastLayers,
         Q::UseGlobal,
         true,
         Mathf::Infinity,
         {"trigger", "wall", "far"},
         2.75f},
        {"ray, all layers, no triggers",
         Kind::Ray,
         Physics::AllLayers,
         Q::Ignore,
         true,
         Mathf::Infinity,
         {"wall", "ignored", "far"},
         4.75f},
        {"ray, one layer",
         Kind::Ray,
         LayerMask::Of(9),
         Q::Collide,
         true,
         Mathf::Infinity,
         {"far"},
         7.5f},
        {"ray, global says no triggers",
         Kind::Ray,
         Physics::DefaultRaycastLayers,
         Q::UseGlobal,
         false,
         Mathf::Infinity,
         {"wall", "far"},
         4.75f},
        {"ray, global overruled",
         Kind::Ray,
         Physics::DefaultRaycastLayers,
         Q::Collide,
         false,
         Mathf::Infinity,
         {"trigger", "wall", "far"},
         2.75f},
        {"ray, short",
         Kind::Ray,
         Physics::DefaultRaycastLayers,
         Q::Collide,
         true,
         4.5f,
         {"trigger"},
         2.75f},
        {"ray, no layers",
         Kind::Ray,
         LayerMask::Nothing(),
         Q::Collide,
         true,
         Mathf::Infinity,
         {},
         0},
        {"sphere, default layers",
         Kind::Sphere,
         Physics::DefaultRaycastLayers,
         Q::Collide,
         true,
         Mathf::Infinity,
         {"trigger", "wall", "far"},
         2.35f},
        {"sphere, no triggers",
         Kind::Sphere,
         Physics::AllLayers,
         Q::Ignore,
         true,
         7.0f,
         {"wall", "ignored"},
         4.35f},
        {"box, two layers",
         Kind::Box,
         walls,
         Q::UseGlobal,
         true,
         Mathf::Infinity,
         {"wall", "far"},
         4.45f},
        {"box, triggers",
         Kind::Box,
         Physics::AllLayers,
         Q::Collide,
         true,
         3.0f,
         {"trigger"},
         2.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the setting is global and would otherwise carry over
        // from the case before.
        Physics::SetQueriesHitTriggers(c.global);
        const Vector3 origin{0, 0, 0};
        std::vector<RaycastHit> hits;
        RaycastHit first;
        bool any = false;
        switch (c.kind) {
            case Kind::Ray:
                hits = Physics::RaycastAll(origin, Vector3::forward, c.maxDistance, c.mask,
                                           c.triggers);
                // The single-hit call gets the same arguments as the list call, so the checks
                // below show that it picks the list's first entry.
                any = Physics::Raycast(origin, Vector3::forward, first, c.maxDistance, c.mask,
                                       c.triggers);
                break;
            case Kind::Sphere:
                hits = Physics::SphereCastAll(origin, 0.4f, Vector3::forward, c.maxDistance, c.mask,
                                              c.triggers);
                any = Physics::SphereCast(origin, 0.4f, Vector3::forward, first, c.maxDistance,
                                          c.mask, c.triggers);
                break;
            case Kind::Box:
                hits = Physics::BoxCastAll(origin, {0.3f, 0.3f, 0.3f}, Vector3::forward,
                                           Quaternion::identity, c.maxDistance, c.mask, c.triggers);
                // For boxes the nearest hit is taken from the list itself, so these cases rely on
                // the list being sorted.
                any = !hits.empty();
                if (any) first = hits.front();
                break;
        }
        EXPECT_EQ(Names(hits), c.expected);
        // Asserted rather than expected, so that `first` is not examined when the query and the
        // table disagree about there being a hit.
        ASSERT_EQ(any, !c.expected.empty());
        if (!any) continue;
        EXPECT_EQ(first.gameObject()->name, c.expected.front());
        EXPECT_NEAR(first.distance, c.firstDistance, 2e-3f);
        // The casts run along +Z and meet flat faces or the front of the sphere head on, so the
        // normal points straight back.
        EXPECT_NEAR(first.normal.z, -1.0f, 1e-3f);
    }
}

// The floor's top is at y = 0 and the ball spans x from 2 to 4, which gives the points and
// distances in the table.
TEST_F(PhysicsQueryTest, RaycastHitTellsWhereAndWhatWasHit) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Sphere("ball", {3, 1, 0}, 1);
    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* name;
        Vector3 point;
        Vector3 normal;
        float distance;
    };
    // Each component of a unit vector at 45 degrees, about 0.707.
    const float s = std::sqrt(0.5f);
    // Distances are in world units whatever the length of the direction: the ray of direction (10,
    // 0, 0) goes from x = -2 to x = 2 and reports 4, not 0.4. The last ray starts 4 units from the
    // ball's centre along the diagonal, so it meets the surface after 4 - 1 = 3.
    const std::vector<Case> cases = {
        {{1, 5, 2}, {0, -1, 0}, "floor", {1, 0, 2}, {0, 1, 0}, 5},
        // Not normalised: the direction is only a direction.
        {{-2, 1, 0}, {10, 0, 0}, "ball", {2, 1, 0}, {-1, 0, 0}, 4},
        {{3, 4, 0}, {0, -1, 0}, "ball", {3, 2, 0}, {0, 1, 0}, 2},
        {{3 + 4 * s, 1 + 4 * s, 0}, {-1, -1, 0}, "ball", {3 + s, 1 + s, 0}, {s, s, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.gameObject()->name, c.name);
        // Without a rigidbody, the hit's transform is that of the collider itself.
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
        EXPECT_EQ(hit.rigidbody(), nullptr);
        EXPECT_NEAR((hit.point - c.point).Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR((hit.normal - c.normal).Magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

// The names do not follow the order of making, so sorting ties by name would put "first" ahead of
// "second" and fail.
TEST_F(PhysicsQueryTest, HitsAtTheSameDistanceComeInCreationOrder) {
    Box("second", {0, 0, 5}, {1, 1, 1});
    Box("first", {0, 0, 5}, {1, 1, 1});
    Box("near", {0, 0, 3}, {1, 1, 1});
    // Made after "second" but reported before it: the order is the order of making.
    Box("third", {0, 0, 5}, {1, 1, 1});
    // Asked repeatedly, since the order of equal distances must not change from one query to the
    // next.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward)),
                  (std::vector<std::string>{"near", "second", "first", "third"}));
        EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0}, 0.2f, Vector3::forward)),
                  (std::vector<std::string>{"near", "second", "first", "third"}));
    }
    RaycastHit hit;
    // Starts beyond "near", which ends at z = 3.5, so three boxes tie at distance 0.5 and the one
    // made earliest must win.
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, Vector3::forward, hit));
    EXPECT_EQ(hit.gameObject()->name, "second");
}

// The room reaches z = 2, so the ray leaves through its far wall; that exit is not a hit. Shape
// casts differ: they report what they start in.
TEST_F(PhysicsQueryTest, RayStartingInsideAColliderPassesOutOfIt) {
    Box("room", {0, 0, 0}, {4, 4, 4});
    Box("beyond", {0, 0, 5}, {1, 1, 1});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, Vector3::forward)),
              (std::vector<std::string>{"beyond"}));
}

TEST_F(PhysicsQueryTest, ShapeCastsReportWhatTheyStartInAtDistanceZero) {
    Box("around", {0, 0, 0}, {1, 1, 1});
    Sphere("ahead", {0, 0, 4}, 0.5f);
    // The sphere starts spanning z from 0.3 to 1.3 and so overlaps the box, whose face is at 0.5.
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll({0, 0, 0.8f}, 0.5f, Vector3::forward, 10);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"around", "ahead"}));
    EXPECT_EQ(hits[0].distance, 0.0f);
    // An overlap at the start has no surface that was struck, so the expected normal is the
    // reverse of the cast direction.
    EXPECT_EQ(hits[0].normal, Vector3::back);
    EXPECT_NEAR(hits[0].point.z, 0.5f, 1e-3f);
    // From the centre distance 4 - 0.8 = 3.2, both radii are taken off, leaving 2.2.
    EXPECT_NEAR(hits[1].distance, 4 - 0.5f - 0.5f - 0.8f, 2e-3f);

    // A cast of no length finds exactly what it starts in.
    EXPECT_EQ(Names(Physics::SphereCastAll({0, 0, 0.8f}, 0.5f, Vector3::forward, 0)),
              (std::vector<std::string>{"around"}));
    // A zero direction still tests the starting place: the box spans z from 2.7 to 3.7 and the
    // ball begins at 3.5. A ray with a zero direction finds nothing.
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 0, 3.2f}, {0.5f, 0.5f, 0.5f}, Vector3::zero)),
              (std::vector<std::string>{"ahead"}));
}

TEST_F(PhysicsQueryTest, BoxCastIsTurnedByItsOrientation) {
    // A thin plank beside the path: the box only reaches it when turned across.
    Box("plank", {0.9f, 0, 3}, {0.2f, 2, 0.2f});
    // The long side, 1.0 each way, lies along the path at first. The box then reaches only x =
    // 0.2, while the plank begins at x = 0.8.
    const Vector3 half{0.2f, 0.2f, 1.0f};
    EXPECT_TRUE(
        Physics::BoxCastAll({0, 0, 0}, half, Vector3::forward, Quaternion::identity, 6).empty());
    // A quarter turn about Y swaps the X and Z reach: 1.0 sideways now meets the plank, and 0.2
    // forwards gives the distance 3 - 0.1 - 0.2 = 2.7.
    const Quaternion across = Quaternion::Euler(0, 90, 0);
    const std::vector<RaycastHit> hits =
        Physics::BoxCastAll({0, 0, 0}, half, Vector3::forward, across, 6);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"plank"}));
    EXPECT_NEAR(hits[0].distance, 3 - 0.1f - 0.2f, 2e-3f);
}

TEST_F(PhysicsQueryTest, OverlapTestsTouchRealShapesNotTheirBoxes) {
    Box("block", {0, 0, 0}, {2, 2, 2});
    Sphere("orb", {0, 5, 0}, 1).SetIsTrigger(true);
    Sphere("pebble", {0, 5.5f, 0}, 0.2f, 8);
    struct Case {
        const char* name;
        Vector3 at;
        float radius;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    using Q = QueryTriggerInteraction;
    // The block's corner is at (1, 1, 1), which is 0.6 · √3 ≈ 1.04 from the first centre and just
    // outside the radius of 1. The second sphere reaches exactly x = 1, so bare contact counts as
    // touching. The orb is a trigger, so leaving triggers out drops it even where the mask admits
    // its layer.
    const std::vector<Case> cases = {
        // Near the block's corner: the boxes overlap, the shapes do not.
        {"off the corner", {1.6f, 1.6f, 1.6f}, 1, Physics::AllLayers, Q::Collide, {}},
        {"touching a face", {2, 0, 0}, 1, Physics::AllLayers, Q::Collide, {"block"}},
        {"inside", {0, 0, 0}, 0.1f, Physics::AllLayers, Q::Collide, {"block"}},
        {"two, in making order",
         {0, 5.5f, 0},
         0.1f,
         Physics::AllLayers,
         Q::Collide,
         {"orb", "pebble"}},
        {"triggers left out", {0, 5.5f, 0}, 0.1f, Physics::AllLayers, Q::Ignore, {"pebble"}},
        {"masked", {0, 5.5f, 0}, 0.1f, LayerMask::Of(8) | LayerMask::Of(0), Q::Ignore, {"pebble"}},
        {"masked out", {0, 5.5f, 0}, 0.1f, LayerMask::Of(3), Q::Collide, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.at, c.radius, c.mask, c.triggers)), c.expected);
        // The yes-or-no query has to agree with whether the list is empty, for the same mask and
        // trigger choice.
        EXPECT_EQ(Physics::CheckSphere(c.at, c.radius, c.mask, c.triggers), !c.expected.empty());
    }
}

// Changes reach queries at different times: switching on or off and reshaping at once, moving a
// settled collider at the next step, and destroying at the end of the frame.
TEST_F(PhysicsQueryTest, QueriesSeeWhatIsInTheWorldNow) {
    BoxCollider& box = Box("box", {0, 0, 5}, {1, 1, 1});
    // Captures nothing, so it can still be called after the box has been destroyed.
    const auto hitsBox = [] { return Physics::Raycast({0, 0, 0}, Vector3::forward, 10); };
    ASSERT_TRUE(hitsBox());

    box.SetEnabled(false);
    EXPECT_FALSE(hitsBox());
    box.SetEnabled(true);
    EXPECT_TRUE(hitsBox());
    box.gameObject().SetActive(false);
    EXPECT_FALSE(hitsBox());
    box.gameObject().SetActive(true);
    EXPECT_TRUE(hitsBox());

    // Until the next step, a collider that joined is found where its object is now.
    box.transform().SetPosition({3, 0, 5});
    EXPECT_FALSE(hitsBox());
    box.transform().SetPosition({0, 0, 5});
    EXPECT_TRUE(hitsBox());
    // After that, a move shows from the next physics step.
    Steps(1);
    box.transform().SetPosition({3, 0, 5});
    // No step has run since the move, so the query still finds the box at its old place.
    EXPECT_TRUE(hitsBox());
    Steps(1);
    EXPECT_FALSE(hitsBox());
    box.transform().SetPosition({0, 0, 5});
    Steps(1);
    EXPECT_TRUE(hitsBox());

    // A shape change shows at once.
    box.SetCenter({0, 2, 0});
    // The centre is local to the object: the box now spans y from 1.5 to 2.5 and the ray at y = 0
    // passes under it, with no step in between.
    EXPECT_FALSE(hitsBox());
    box.SetCenter({0, 0, 0});
    EXPECT_TRUE(hitsBox());

    Destroy(&box.gameObject());
    // `Destroy` only marks the object; the collider stays in the world until the frame has run.
    // After that `box` refers to nothing and must not be used.
    EXPECT_TRUE(hitsBox());
    RunFrames(1);
    EXPECT_FALSE(hitsBox());
}

// With no length given, a cast has no limit. The box behind the origin must not be found by going
// the wrong way.
TEST_F(PhysicsQueryTest, EndlessQueriesReachFarColliders) {
    Box("near", {0, 0, -3}, {1, 1, 1});
    Box("far", {0, 0, 4000}, {10, 10, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.gameObject()->name, "far");
    // The near face is at 4000 - 0.5; the sphere cast below stops another 0.5 earlier.
    EXPECT_NEAR(hit.distance, 3999.5f, 0.01f);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 3999.0f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::up));
}

TEST_F(PhysicsQueryTest, QueriesWithoutDirectionOrLengthFindNothing) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward));  // an empty world
    // Lies on the path of the casts below, so their misses come from the arguments and not from an
    // empty path.
    Box("box", {0, 0, 2}, {1, 1, 1});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, -1.0f));
    // A ray of zero length finds nothing, whereas a sphere cast of zero length reports what it
    // starts in.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, 0.0f));
    // NaN compares false with everything, so a plain test for a length of zero or less would let
    // it through.
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vector3::forward, std::nanf("")).empty());
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, Vector3::forward, -1.0f).empty());
}

TEST_F(PhysicsQueryTest, MeshColliderIsHitOnItsTriangles) {
    Mesh quad("quad");
    // Two triangles share the diagonal from vertex 0 to vertex 2 and together form a 2 by 2
    // square, which the scale below widens to x and z from -3 to 3.
    quad.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetLocalScale({3, 1, 3});
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.SetSharedMesh(&quad);

    RaycastHit hit;
    // x = 2.5 is off the unscaled square, so this hit shows that the object's scale reaches the
    // collider.
    ASSERT_TRUE(Physics::Raycast({2.5f, 4, -2}, Vector3::down, hit));
    EXPECT_EQ(hit.collider.Get(), &mesh);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // From below the triangles are hit too.
    ASSERT_TRUE(Physics::Raycast({0, -4, 0}, Vector3::up, hit));
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
    // Just past the scaled edge at x = 3.
    EXPECT_FALSE(Physics::Raycast({3.5f, 4, 0}, Vector3::down));
    EXPECT_TRUE(Physics::CheckSphere({0, 0.2f, 0}, 0.3f));

    // Taking the mesh away takes the shape away.
    mesh.SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 4, 0}, Vector3::down));
}

TEST_F(PhysicsQueryTest, MeshWithBrokenTrianglesKeepsTheGoodOnes) {
    Mesh broken("broken");
    broken.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // The first triple is good, the second names vertex 7 of a mesh with four, and the last two
    // indices make no triangle.
    broken.triangles = {0, 1, 2, 0, 2, 7, 3, 0};
    auto& mesh = GameObject::Create("ground").AddComponent<MeshCollider>();
    mesh.SetSharedMesh(&broken);
    // One message covers both kinds of damage, however many triangles are dropped.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Mesh 'broken' has triangles that are incomplete or name missing vertices; its "
                  "collider leaves them out"}));
    EXPECT_TRUE(Physics::Raycast({0.5f, 1, -0.5f}, Vector3::down));
    // This point is on the other side of the diagonal, where the triangle that was left out would
    // have been.
    EXPECT_FALSE(Physics::Raycast({-0.5f, 1, 0.5f}, Vector3::down));
}

}  // namespace
}  // namespace engine
