// "Developer": the developer test components on one ground: the scene
// switcher's buttons, a path over the navigation mesh round a wall with its
// follower, a cloud placement with its puffs and cores, and the jittered grid
// (drawn only in the editor's scene view), overlooked by a camera from the south.

#include "engine/math/animation_curve.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "shell/cloud_behavior_test.hpp"
#include "shell/cloud_core_test.hpp"
#include "shell/cloud_test.hpp"
#include "shell/navmesh_path_test.hpp"
#include "shell/poisson_disk.hpp"
#include "shell/scene_change_helper.hpp"

namespace {

namespace Solid = Gorlanveil::SolidPrefabs;

using engine::GameObject;
using engine::Vector3;

constexpr const char* kCloudPrefab = "DeveloperCloud";
constexpr const char* kCloudCorePrefab = "DeveloperCloudCore";

GameObject& AddPoint(const char* name, Vector3 position) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    return object;
}

void BuildDeveloper(engine::Scene&) {
    GameObject::Create("Scene Change Helper").AddComponent<SceneChangeHelper>();

    // 40 m square with a 20 m wall across it, too high to step on: the path goes round an end.
    Solid::Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, Solid::kGround);
    Solid::Box("Wall", {0, 1.5f, 0}, {20, 3, 1}, Solid::kWall);
    Solid::AddDaylight();
    Solid::AddOverviewCamera({0, 22, -30}, Vector3::zero);
    GameObject& start = AddPoint("Path Start", {0, 0, -8});
    GameObject& end = AddPoint("Path End", {0, 0, 8});
    GameObject& follower = AddPoint("Path Follower", {0, 0, -8});
    Solid::AddCylinderVisual(follower, 0.6f, 1.8f, {0, 0.9f, 0}, Solid::kPad);
    GameObject& path = GameObject::Create("Navmesh Path Test");
    path.SetActive(false);
    auto& pathTest = path.AddComponent<NavmeshPathTest>();
    pathTest.Point1 = &start.transform();
    pathTest.Point2 = &end.transform();
    pathTest.SampleFollower = &follower.transform();
    pathTest.UseCatmullRom = true;
    pathTest.MergeDistance = 1;
    path.SetActive(true);

    GameObject& clouds = GameObject::Create("Cloud Test");
    clouds.SetActive(false);
    clouds.transform().SetPosition({0, 30, 0});
    auto& cloudTest = clouds.AddComponent<CloudTest>();
    cloudTest.cloudTemplate = engine::Prefabs::Find(kCloudPrefab);
    cloudTest.cloudCoreTemplate = engine::Prefabs::Find(kCloudCorePrefab);
    cloudTest.numViewDirections = 60;
    cloudTest.numClouds = 6;
    cloudTest.cloudSpawnSeed = 7;
    clouds.SetActive(true);

    GameObject& grid = GameObject::Create("Poisson Disk");
    grid.SetActive(false);
    auto& disk = grid.AddComponent<PoissonDisk>();
    disk.SizeDistribution = engine::AnimationCurve::Linear(0, 0, 1, 1);
    disk.DrawDistance = 20;
    grid.SetActive(true);
}

const engine::PrefabRegistration kCloud(kCloudPrefab, [](GameObject& root) {
    root.AddComponent<CloudBehaviorTest>();
});
const engine::PrefabRegistration kCloudCore(kCloudCorePrefab, [](GameObject& root) {
    root.AddComponent<CloudCoreTest>();
});
const engine::SceneRegistration kDeveloper("Developer", &BuildDeveloper);

}  // namespace
