/*
 * Exercises baking the navigation mesh and asking it for nearest points and paths. Most tests load
 * the registered "NavTest" scene, or build boxes in code and call NavMesh::Bake, then question the
 * one static mesh through the fixture's OnMesh and Path. Changes to objects show up in answers
 * only after a bake, whether by a scene load or by hand, and a failed bake keeps the previous
 * mesh. Tolerances of 0.2 to 0.3 m leave room for the cells that the mesh is built from.
 */
#include "engine/nav/nav_mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_source.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

// The "NavTest" scene: a 40 m floor with its top at 0 and a wall 20 m long,
// 1 m thick and 3 m high across its middle along X.
constexpr float kWallHalfLength = 10.0f;
constexpr float kWallHalfThickness = 0.5f;
// Facing each other across the middle of the wall: the straight line between them passes through
// the origin, inside it.
const Vector3 kSouth{0, 0, -5};
const Vector3 kNorth{0, 0, 5};

// Starting at 1 makes an empty path or a single corner come out as 0.
float Length(const std::vector<Vector3>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

// Seen from above, so height is ignored. Points exactly on the outline count as outside.
bool InsideWall(Vector3 p) {
    return Mathf::Abs(p.x) < kWallHalfLength && Mathf::Abs(p.z) < kWallHalfThickness;
}

// Whether any stretch of the path passes through the wall's footprint.
bool CrossesWall(const std::vector<Vector3>& corners) {
    // Tries 201 points on each stretch. Even a stretch of 30 m is sampled every 15 cm, well within
    // the wall's thickness of 1 m.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int step = 0; step <= 200; ++step)
            if (InsideWall(
                    Vector3::Lerp(corners[i - 1], corners[i], static_cast<float>(step) / 200.0f)))
                return true;
    return false;
}

class NavMeshTest : public testing_support::EngineTest {
protected:
    // Returns void because ASSERT_TRUE can only be used in a function that does.
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(SceneManager::LoadScene(name));
        RunFrames(1);
    }

    // The size goes to the collider and the scale stays 1. The position is the middle of the box,
    // so a floor 1 m thick with its top at 0 is placed at y = -0.5. The mesh doesn't know about
    // the box until the next bake.
    static GameObject& Box(const std::string& name, Vector3 center, Vector3 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(center);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    // Every object of the loaded scene and of those kept across loads goes.
    static void ClearScenes() {
        // DestroyImmediate, because Destroy waits for the end of the frame and the tables that
        // call this run no frames between cases. The mesh itself stays until the next bake
        // replaces it.
        for (Scene* scene :
             {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()})
            for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
    }

    // The distance is measured in space, not just across the ground, so a point too far above the
    // mesh isn't on it either.
    static bool OnMesh(Vector3 point, float within = 0.5f) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(point, hit, within, NavMesh::AllAreas);
    }

    // Drops the result of CalculatePath; callers judge the path by its status and corners.
    static NavMeshPath Path(Vector3 from, Vector3 to) {
        NavMeshPath path;
        NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
        return path;
    }
};

TEST_F(NavMeshTest, PathFromOneSideOfTheWallToTheOtherGoesRoundAnEnd) {
    LoadScene("NavTest");
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kSouth, kNorth, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Two ends and at least one turn, as a path of two corners would be a straight line through
    // the wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(path.corners.front(), kSouth), 0.3f);
    EXPECT_LT(Vector3::Distance(path.corners.back(), kNorth), 0.3f);
    EXPECT_FALSE(CrossesWall(path.corners));
    // The turns are at the wall's end, about the agent's radius clear of it.
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3 turn = path.corners[i];
        SCOPED_TRACE("corner " + std::to_string(i));
        // How far the corner lies outside the wall's outline along each axis, 0 where it is level
        // with the wall. A corner at x = 10.4, z = -0.8 gives 0.4 and 0.3, which makes it 0.5 m
        // away.
        const float dx = Mathf::Max(Mathf::Abs(turn.x) - kWallHalfLength, 0.0f);
        const float dz = Mathf::Max(Mathf::Abs(turn.z) - kWallHalfThickness, 0.0f);
        // Above 0 means that the corner is past the wall's end, not beside its long face.
        EXPECT_GT(dx, 0);
        EXPECT_GT(std::sqrt(dx * dx + dz * dz), 0.25f);
        EXPECT_LT(std::sqrt(dx * dx + dz * dz), 1.0f);
    }
    // Longer than the way round the end, that close to it, and not much more.
    EXPECT_GT(Length(path.corners), 2 * std::sqrt(10.25f * 10.25f + 5.0f * 5.0f));
    // The limits come to about 22.8 m and 26 m, where the blocked straight line would be 10 m.
    EXPECT_LT(Length(path.corners), 26.0f);
}

TEST_F(NavMeshTest, PathWithNothingInTheWayIsItsTwoEnds) {
    LoadScene("NavTest");
    // The line runs from z = -5 to z = -12, so it stays south of the wall the whole way.
    const Vector3 from{-15, 0, -5};
    const Vector3 to{15, 0, -12};
    const NavMeshPath path = Path(from, to);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // No corner may be left in the middle where the path merely passes from one piece of the mesh
    // to another.
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(Length(path.corners), Vector3::Distance(from, to), 0.3f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
    LoadScene("NavTest");
    struct Case {
        const char* name;
        Vector3 source;
        float maxDistance;
        int areaMask;
        bool found;
        Vector3 position;  // when found
        float distance;    // when found
    };
    const float inf = Mathf::Infinity;
    // The floor reaches 20 m from the middle and the mesh 19.5, so from x = 22 the nearest point
    // is 2.5 away and from x = 30 it is 10.5. Inside the wall, walkable ground begins at z = 0.5 +
    // 0.5 = 1, which is 0.8 from z = 0.2: out of reach at 0.7 and found at 1. Negative and NaN
    // distances and NaN points find nothing.
    const std::vector<Case> cases = {
        {"on the floor", {3, 0, -5}, 0.5f, NavMesh::AllAreas, true, {3, 0, -5}, 0},
        {"above the floor", {3, 1.5f, -5}, 2, NavMesh::AllAreas, true, {3, 0, -5}, 1.5f},
        {"above the floor, out of reach", {3, 1.5f, -5}, 1, NavMesh::AllAreas, false, {}, 0},
        // The walkable floor ends the agent's radius inside the floor's edge.
        {"beside the floor", {22, 0, 3}, 3, NavMesh::AllAreas, true, {19.5f, 0, 3}, 2.5f},
        {"beyond the distance", {30, 0, 3}, 3, NavMesh::AllAreas, false, {}, 0},
        {"any distance", {30, 0, 3}, inf, NavMesh::AllAreas, true, {19.5f, 0, 3}, 10.5f},
        // The wall's middle lies the radius plus half the thickness from walkable ground.
        {"in the wall, not far enough", {0, 0, 0.2f}, 0.7f, NavMesh::AllAreas, false, {}, 0},
        {"in the wall", {0, 0, 0.2f}, 1, NavMesh::AllAreas, true, {0, 0, 1}, 0.8f},
        {"walkable area masked out", {3, 0, -5}, 1, ~(1 << NavMesh::WalkableArea), false, {}, 0},
        {"walkable area alone", {3, 0, -5}, 1, 1 << NavMesh::WalkableArea, true, {3, 0, -5}, 0},
        {"negative distance", {3, 0, -5}, -1, NavMesh::AllAreas, false, {}, 0},
        {"not a distance", {3, 0, -5}, std::nanf(""), NavMesh::AllAreas, false, {}, 0},
        {"not a point", {std::nanf(""), 0, -5}, 1, NavMesh::AllAreas, false, {}, 0},
        {"far away", {1e6f, 0, -1e6f}, inf, NavMesh::AllAreas, true, {19.5f, 0, -19.5f}, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Starts with the opposite of the right answer, so a call that leaves the field alone is
        // caught.
        hit.hit = !c.found;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            // A miss is written to the result as infinity, so stale or default values can't pass
            // for a point on the mesh.
            EXPECT_EQ(hit.distance, inf);
            EXPECT_EQ(hit.position.x, inf);
            continue;
        }
        // The mesh lies up to a cell above the ground it was baked from.
        EXPECT_NEAR(hit.position.x, c.position.x, 0.2f);
        EXPECT_NEAR(hit.position.z, c.position.z, 0.2f);
        EXPECT_GE(hit.position.y, -0.01f);
        EXPECT_LE(hit.position.y, 0.2f);
        // The reported distance has to belong to the reported position, whatever the cell rounding
        // did to that position.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-3f);
        // An infinite expected distance marks the row whose distance isn't checked against the
        // table.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.distance, c.distance, 0.2f);
        }
    }
}

TEST_F(NavMeshTest, PathToGroundThatCannotBeReachedEndsAtTheNearestPoint) {
    LoadScene("NavTest");
    // An island 12 m off the floor's edge.
    Box("Island", {35, -0.5f, 0}, {6, 1, 6});
    // The load baked the mesh before the island was there, so it has to be baked again.
    NavMesh::Bake();
    // Makes sure that the target itself is on the mesh; otherwise the path would be invalid rather
    // than partial.
    ASSERT_TRUE(OnMesh({35, 0, 0}));

    NavMeshPath path;
    // A partial path still returns true, so callers have to read the status to know whether it
    // arrives.
    ASSERT_TRUE(NavMesh::CalculatePath(kSouth, {35, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Vector3::Distance(path.corners.front(), kSouth), 0.3f);
    // It ends where the floor comes nearest to the island.
    EXPECT_NEAR(path.corners.back().x, 19.5f, 0.2f);
    EXPECT_NEAR(path.corners.back().z, 0, 0.2f);
}

TEST_F(NavMeshTest, PathWithAnEndOffTheMeshIsInvalid) {
    struct Case {
        const char* name;
        bool load;
        Vector3 from;
        Vector3 to;
        int areaMask;
    };
    // The row without a mesh comes first, because the later ones load a scene and its mesh would
    // still be there. The source 5 m up is over walkable ground but too far from it to be taken
    // down to the mesh.
    const std::vector<Case> cases = {
        {"no mesh", false, kSouth, kNorth, NavMesh::AllAreas},
        {"source off the floor", true, {30, 0, 0}, kNorth, NavMesh::AllAreas},
        {"source high above the floor", true, {0, 5, -5}, kNorth, NavMesh::AllAreas},
        {"target off the floor", true, kSouth, {0, 0, 30}, NavMesh::AllAreas},
        {"source not a point", true, {0, std::nanf(""), 0}, kNorth, NavMesh::AllAreas},
        {"walkable area masked out", true, kSouth, kNorth, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.load) LoadScene("NavTest");
        // A path kept from before is emptied.
        NavMeshPath path;
        path.corners = {kSouth, kNorth};
        path.status = NavMeshPathStatus::PathComplete;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, c.areaMask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        // Failure has to clear the corners as well as the status, or a caller that reuses its path
        // object would follow the old route.
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavMeshTest, EndsNearTheMeshAreTakenToIt) {
    LoadScene("NavTest");
    // Standing against the wall, where the eroded mesh begins the radius away,
    // and a little above the floor.
    const Vector3 from{0, 0, -0.5f};
    const Vector3 to{0, 1.0f, 5};
    const NavMeshPath path = Path(from, to);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    // The start is moved 0.5 m out of the wall's margin: half the thickness plus the agent's
    // radius puts the mesh edge at z = -1.
    EXPECT_NEAR(path.corners.front().z, -1.0f, 0.2f);
    // The target was 1 m up and is brought down to the floor.
    EXPECT_NEAR(path.corners.back().y, 0, 0.2f);
}

// Objects that record what the mesh answers while they are created.
class AwakeProbe : public Behaviour {
public:
    // Runs while the scene's objects are being created, so a hit here means that the mesh was in
    // place before them.
    void Awake() override {
        NavMeshHit hit;
        found = NavMesh::SamplePosition({3, 0, -5}, hit, 0.5f, NavMesh::AllAreas);
    }
    bool found = false;
};

TEST_F(NavMeshTest, SceneLoadBakesBeforeTheSceneIsCreatedAndUnloadClearsIt) {
    // Floor is created first and Probe second, which makes the probe root 1 below.
    SceneManager::Register("NavProbe", [](Scene&) {
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        GameObject::Create("Probe").AddComponent<AwakeProbe>();
    });
    SceneManager::Register("Empty", [](Scene&) {});
    // Nothing has been loaded yet, so there is no mesh to find.
    EXPECT_FALSE(OnMesh({3, 0, -5}));

    LoadScene("NavProbe");
    AwakeProbe* probe = SceneManager::GetActiveScene().GetRoot(1).GetComponent<AwakeProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->found);
    EXPECT_TRUE(OnMesh({3, 0, -5}));
    // This floor is 20 m wide and ends at x = 10. The same point is on the 40 m floor of
    // "NavTest", which tells the two meshes apart further down.
    EXPECT_FALSE(OnMesh({15, 0, 0}));

    LoadScene("Empty");
    // A scene without ground must not keep the mesh of the scene before it.
    EXPECT_FALSE(OnMesh({3, 0, -5}));

    // A scene with other ground gets its own mesh.
    LoadScene("NavTest");
    EXPECT_TRUE(OnMesh({15, 0, 0}));
    // The origin is under the wall in "NavTest", though it was open floor in "NavProbe".
    EXPECT_FALSE(OnMesh({0, 0, 0}));
    // A scene with nothing to bake isn't an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(NavMeshTest, ChangesTakeEffectAtTheNextBake) {
    LoadScene("NavTest");
    // Found by its place among the roots, so the name is checked before the test relies on it.
    GameObject& wall = *SceneManager::GetActiveScene().GetRootGameObjects()[1];
    ASSERT_EQ(wall.name, "Wall");
    // A second wall closes the way round the east end.
    GameObject& east = Box("East", {15, 1.5f, 0}, {10, 3, 1});
    EXPECT_TRUE(OnMesh({15, 0, 0}));
    NavMesh::Bake();
    EXPECT_FALSE(OnMesh({15, 0, 0}));
    NavMeshPath path = Path(kSouth, kNorth);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // With the east closed the path has to turn round the west end, so no corner lies east of the
    // middle.
    for (const Vector3& corner : path.corners) EXPECT_LT(corner.x, 1.0f);

    // Moved out of the way, the first wall leaves a straight path.
    wall.transform().SetPosition({-30, 1.5f, 0});
    EXPECT_GT(Path(kSouth, kNorth).corners.size(), 2u);
    NavMesh::Bake();
    EXPECT_EQ(Path(kSouth, kNorth).corners.size(), 2u);

    // One being destroyed at the end of the frame is left out already;
    // destroyed objects leave the mesh as it was baked.
    Destroy(&east);
    NavMesh::Bake();
    EXPECT_TRUE(OnMesh({15, 0, 0}));
    // The end of this frame carries out the pending destruction.
    RunFrames(1);
    // Root 0 is the floor. With it gone the point stays on the old mesh until the last bake finds
    // no ground there.
    DestroyImmediate(SceneManager::GetActiveScene().GetRootGameObjects()[0]);
    EXPECT_TRUE(OnMesh({15, 0, 0}));
    NavMesh::Bake();
    EXPECT_FALSE(OnMesh({15, 0, 0}));
}

TEST_F(NavMeshTest, ResetClearsTheMesh) {
    LoadScene("NavTest");
    ASSERT_TRUE(OnMesh(kSouth));
    // The mesh is static state, so a reset of the runtime has to clear it along with everything
    // else.
    Runtime::ResetAll();
    EXPECT_FALSE(OnMesh(kSouth));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(kSouth, kNorth, NavMesh::AllAreas, path));
}

// A 10 m square in the XZ plane at height 0, its faces up (clockwise seen from above).
Mesh& Square(Mesh& mesh, bool facingUp = true) {
    mesh.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Swapping the last two indices of a triangle reverses its winding and so turns its front
    // downwards; the corners stay the same.
    mesh.triangles =
        facingUp ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(NavMeshTest, StaticCollidersAndMarkedMeshesAreBaked) {
    // Declared ahead of the table because its builders capture both meshes by reference.
    Mesh square("square");
    Square(square);
    Mesh downward("downward");
    Square(downward, false);
    // build puts the objects into an empty scene, and walkable says whether probe should be on the
    // mesh after a bake.
    struct Case {
        const char* name;
        std::function<void()> build;
        Vector3 probe;
        bool walkable;
    };
    const std::vector<Case> cases = {
        {"box collider",
         [] {
             Box("floor", {0, -0.5f, 0}, {10, 1, 10});
         },
         {0, 0, 0},
         true},
        {"turned, scaled box collider",
         [] {
             // Scaled by 2, the box is 10 m wide and 2 m thick with its top at 0. Turned by 45
             // degrees its corner reaches 7.07 m along X, so x = 6 is ground even after the
             // agent's margin, though it would be off an unturned box.
             GameObject& floor = Box("floor", {0, -1, 0}, {5, 1, 5});
             floor.transform().SetLocalScale({2, 2, 2});
             floor.transform().SetEulerAngles({0, 45, 0});
         },
         {6, 0, 0},
         true},
        {"box collider with a centre",
         [] {
             // The object stays at the origin and only the collider moves, so finding ground at x
             // = 20 shows that the centre is taken into account.
             Box("floor", {0, 0, 0}, {10, 1, 10})
                 .GetComponent<BoxCollider>()
                 ->SetCenter({20, -0.5f, 0});
         },
         {20, 0, 0},
         true},
        {"mesh collider",
         [&] { GameObject::Create("floor").AddComponent<MeshCollider>().SetSharedMesh(&square); },
         {0, 0, 0},
         true},
        // Static triangles collide from both sides, but only their front is ground.
        {"mesh collider facing down",
         [&] { GameObject::Create("floor").AddComponent<MeshCollider>().SetSharedMesh(&downward); },
         {0, 0, 0},
         false},
        {"mesh collider, mirrored by its scale",
         [&] {
             GameObject& floor = GameObject::Create("floor");
             // A negative scale on one axis reverses the winding of the triangles in the world.
             // The bake has to allow for that, or this upward face would count as a ceiling.
             floor.transform().SetLocalScale({-1, 1, 1});
             floor.AddComponent<MeshCollider>().SetSharedMesh(&square);
         },
         {0, 0, 0},
         true},
        {"marked mesh",
         [&] {
             GameObject& floor = GameObject::Create("floor");
             // The vertices are at height 0, so ground at y = 2 shows that the object's transform
             // is applied.
             floor.transform().SetPosition({0, 2, 0});
             floor.AddComponent<NavMeshSource>().sharedMesh = &square;
         },
         {0, 2, 0},
         true},
        {"marked mesh facing down",
         [&] { GameObject::Create("floor").AddComponent<NavMeshSource>().sharedMesh = &downward; },
         {0, 0, 0},
         false},
        {"marked mesh, mirrored by its scale",
         [&] {
             GameObject& floor = GameObject::Create("floor");
             floor.transform().SetLocalScale({-1, 1, 1});
             floor.AddComponent<NavMeshSource>().sharedMesh = &square;
         },
         {0, 0, 0},
         true},
        {"marked mesh without a mesh",
         [] { GameObject::Create("floor").AddComponent<NavMeshSource>(); },
         {0, 0, 0},
         false},
        // A big ball is walkable near its top.
        {"sphere collider",
         [] {
             GameObject& ball = GameObject::Create("ball");
             ball.transform().SetPosition({0, 0, 0});
             // The surface is level at the top, y = 5, and gets too steep to walk on further down.
             ball.AddComponent<SphereCollider>().SetRadius(5);
         },
         {0, 5, 0},
         true},
        {"capsule collider on its side",
         [] {
             auto& capsule = GameObject::Create("log").AddComponent<CapsuleCollider>();
             // Direction 0 lays the capsule along X. Height includes the round ends, so the
             // straight part reaches 20 / 2 - 2 = 8 m each way and the probe at x = 6 is on its
             // top, at y = 2.
             capsule.SetDirection(0);
             capsule.SetRadius(2);
             capsule.SetHeight(20);
         },
         {6, 2, 0},
         true},
        {"on a rigid body",
         [] {
             // The same box as in the first row, which was walkable; the rigid body alone makes
             // the difference, since a body can move away from a baked mesh.
             Box("floor", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<Rigidbody>();
         },
         {0, 0, 0},
         false},
        {"on a kinematic rigid body",
         [] {
             // A kinematic body is left out as well, because scripts may still move it.
             Box("floor", {0, -0.5f, 0}, {10, 1, 10})
                 .AddComponent<Rigidbody>()
                 .SetIsKinematic(true);
         },
         {0, 0, 0},
         false},
        {"below a rigid body",
         [] {
             GameObject& cart = GameObject::Create("cart");
             // The body is on the parent and the collider on its child, so the bake has to look up
             // the hierarchy and not just at the collider's own object.
             cart.AddComponent<Rigidbody>();
             GameObject& floor = GameObject::Create("floor", &cart);
             floor.transform().SetLocalPosition({0, -0.5f, 0});
             floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
         },
         {0, 0, 0},
         false},
        {"trigger",
         [] {
             Box("floor", {0, -0.5f, 0}, {10, 1, 10})
                 .GetComponent<BoxCollider>()
                 ->SetIsTrigger(true);
         },
         {0, 0, 0},
         false},
        {"disabled collider",
         [] {
             Box("floor", {0, -0.5f, 0}, {10, 1, 10})
                 .GetComponent<BoxCollider>()
                 ->SetEnabled(false);
         },
         {0, 0, 0},
         false},
        {"inactive object",
         [] {
             Box("floor", {0, -0.5f, 0}, {10, 1, 10}).SetActive(false);
         },
         {0, 0, 0},
         false},
        {"kept across loads",
         [] {
             // Such objects sit in a scene of their own, which the bake doesn't take in.
             // ClearScenes empties that scene too.
             DontDestroyOnLoad(Box("floor", {0, -0.5f, 0}, {10, 1, 10}));
         },
         {0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away what the previous case built, which would otherwise still be ground at the
        // probe.
        ClearScenes();
        c.build();
        NavMesh::Bake();
        EXPECT_EQ(OnMesh(c.probe, 0.3f), c.walkable);
        // Objects that are left out, and even a source without a mesh, are passed over without an
        // error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(NavMeshTest, SettingsDecideWhereTheAgentGoes) {
    struct Case {
        const char* name;
        NavMeshBuildSettings settings;
        std::function<void()> build;
        Vector3 from;
        Vector3 to;
        NavMeshPathStatus status;
    };
    // A floor split by a wall across it with a gap 1.6 m wide in its middle.
    const auto gap = [] {
        // The walls end at x = -0.8 and 0.8, which leaves the gap, and reach past the floor's
        // edges at 10, so there is no other way round.
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        Box("west", {-5.8f, 1, 0}, {10, 2, 1});
        Box("east", {5.8f, 1, 0}, {10, 2, 1});
    };
    // A floor with a step of 0.25 m up to its northern half.
    const auto stepUp = [] {
        Box("floor", {0, -0.5f, 0}, {20, 1, 20});
        // Its top is at -0.25 + 0.5 = 0.25, and it begins at z = 0 and covers the floor's northern
        // half.
        Box("step", {0, -0.25f, 5}, {20, 1, 10});
    };
    // A 25 degree ramp from the floor, where it ends at z = 0, up to a
    // platform 3.7 m high that begins at z = 7.93.
    const auto ramp = [] {
        Box("floor", {0, -0.5f, -10}, {20, 1, 20});
        Box("platform", {0, 3.2f, 12.93f}, {20, 1, 10});
        // A negative X angle tips the forward end up, so the ramp climbs towards +Z. Over 7.93 m
        // it rises 7.93 * tan 25 = 3.7 m. It is a little longer than the 8.75 m that the slope
        // needs, so that its ends meet the floor and the platform.
        Box("ramp", {0, 1.85f, 3.97f}, {20, 0.2f, 8.95f}).transform().SetEulerAngles({-25, 0, 0});
    };
    const Vector3 south{0, 0, -6};
    const Vector3 north{0, 0, 8};
    const Vector3 top{0, 3.7f, 12};
    const auto complete = NavMeshPathStatus::PathComplete;
    const auto partial = NavMeshPathStatus::PathPartial;
    // An agent needs twice its radius: 1.8 m doesn't fit the 1.6 m gap, while the default radius
    // of 0.5 needs just 1. In the same way 0.25 m is over a climb of 0.1 and 25 degrees is over a
    // slope of 20. Each pair shares its layout, so only the changed setting can account for the
    // result.
    const std::vector<Case> cases = {
        {"a gap wider than the agent", {}, gap, south, north, complete},
        {"a gap narrower than the agent", {.agentRadius = 0.9f}, gap, south, north, partial},
        {"a step the agent climbs", {}, stepUp, south, {0, 0.25f, 6}, complete},
        {"a step too high", {.maxClimb = 0.1f}, stepUp, south, {0, 0.25f, 6}, partial},
        {"a ramp the agent walks", {}, ramp, {0, 0, -6}, top, complete},
        {"a ramp too steep", {.maxSlope = 20}, ramp, {0, 0, -6}, top, partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScenes();
        c.build();
        NavMesh::Bake(c.settings);
        // The goal has to be on the mesh in the partial cases too, so that the status shows a
        // broken connection and not a missing target.
        ASSERT_TRUE(OnMesh(c.to));
        EXPECT_EQ(Path(c.from, c.to).status, c.status);
    }
}

TEST_F(NavMeshTest, BakesThatCannotBeDoneAreReportedAndKeepTheMesh) {
    // The whole text is compared, so a change of wording in the engine has to be made here as
    // well.
    const std::string settingsError =
        "The navigation mesh couldn't be baked: its agent radius, height, climb and cell size "
        "must be finite and not negative, the height and cell size above 0 and the slope "
        "below 90 degrees";
    struct Case {
        const char* name;
        NavMeshBuildSettings settings;
        std::function<void()> build;
        std::string error;
    };
    const auto nothing = [] {};
    // The plain is 10000 / 21.3, or 469 tiles, wide each way, and 469 * 469 is the 219961 in the
    // message. The tower is 700 m from bottom to top, over the 683 that one tile can hold. The
    // upright slope and the zero height and cell size sit exactly on limits that are excluded.
    const std::vector<Case> cases = {
        {"negative radius", {.agentRadius = -1}, nothing, settingsError},
        {"no height", {.agentHeight = 0}, nothing, settingsError},
        {"climb not a number", {.maxClimb = std::nanf("")}, nothing, settingsError},
        {"upright slope", {.maxSlope = 90}, nothing, settingsError},
        {"no cell size", {.cellSize = 0}, nothing, settingsError},
        {"infinite cells", {.cellSize = Mathf::Infinity}, nothing, settingsError},
        {"a floor 10 km wide",
         {},
         [] {
             Box("Plain", {0, -0.5f, 0}, {10000, 1, 10000});
         },
         "The navigation mesh couldn't be baked: the scene spans 219961 tiles of 21.3 m, more "
         "than 65536; a larger cellSize allows more"},
        {"a tower 700 m tall",
         {},
         [] {
             Box("Tower", {15, 350, 15}, {2, 700, 2});
         },
         "The navigation mesh couldn't be baked: the ground rises more than 683 m within one "
         "tile; a larger cellSize allows more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case removes the last case's boxes and starts from a good mesh,
        // which the failing bake then has to leave alone.
        LoadScene("NavTest");
        // Baked, it would take the ground east of the wall away.
        Box("Blocker", {15, 0.5f, 0}, {10, 3, 1});
        c.build();
        // Drops messages logged before this point, so the list compared below holds only those of
        // the failing bake.
        log.Clear();
        NavMesh::Bake(c.settings);
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{c.error});
        // Still walkable, so the failed bake neither replaced nor cleared the mesh.
        EXPECT_TRUE(OnMesh({15, 0, 0}));
    }
}

TEST_F(NavMeshTest, BrokenTrianglesOfAMarkedMeshAreReportedAndLeftOut) {
    Mesh broken("broken");
    Square(broken);
    // The first triangle is whole, the second names vertex 7 of a mesh that has only 0 to 3, and
    // the last has two indices instead of three.
    broken.triangles = {0, 1, 2, 0, 2, 7, 3, 0};
    GameObject::Create("floor").AddComponent<NavMeshSource>().sharedMesh = &broken;
    NavMesh::Bake();
    // Two broken triangles give one message for the mesh, not one for each.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Mesh 'broken' has triangles that are incomplete or name "
                                       "missing vertices; the navigation mesh leaves them out"});
    // The one whole triangle is the north-west half.
    EXPECT_TRUE(OnMesh({-2, 0, 2}, 0.3f));
    // This point is in the south-east half, which the broken triangles leave without ground.
    EXPECT_FALSE(OnMesh({2, 0, -2}, 0.3f));
}

}  // namespace
}  // namespace engine
