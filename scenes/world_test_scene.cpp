// "WorldTest": a yard with the things the player's body sets off. The rig
// spawns at the origin facing +Z. Ahead, at z = 8, an automatic door with
// one swinging leaf; to the left a cull area whose lamps show only while the
// player stands in it; to the right a ladder up the face of a 3 m platform.
// Further right, two crates that break when shot (one into splinters, one
// into chunks) and a plain wall beside them.
// Behind the spawn point a pad teleports the player across the yard and a
// door leads to "WorldTestAnnex"; coming back from there, the player arrives
// in front of that door.

#include <string>
#include <tuple>
#include <utility>

#include "engine/object/game_object.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/scene_manager.hpp"
#include "player/attack/destroyable_object.hpp"
#include "player/cull_area.hpp"
#include "player/doors/ox_door_controller.hpp"
#include "player/player_spawn_manager.hpp"
#include "player/player_teleporter.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/weapon_prefabs.hpp"
#include "scenes/world_test_yard.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Doors = Ondravex::PlayerController::Doors;
namespace Solid = Gorlanveil::SolidPrefabs;

// A body-sized box standing on the object's origin, for the eyes to find.
void StandingBox(GameObject& object, engine::Color color) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 2, 1});
    box.SetCenter({0, 1, 0});
    Solid::AddBoxVisual(object, {1, 2, 1}, {0, 1, 0}, color);
}

GameObject& Place(std::string name, Vector3 position, Quaternion rotation = Quaternion::identity,
                  GameObject* parent = nullptr) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.transform().SetPositionAndRotation(position, rotation);
    return object;
}

void AddDoor() {
    GameObject& door = Place("Door", {0, 0, 8});
    door.SetActive(false);
    auto& controller = door.AddComponent<Doors::OXDoorController>();
    controller.AreaSize = {3, 2.5f, 4};
    controller.DoorOpenerTags = {"DoorOpener"};
    GameObject& hinge = Place("Leaf", {-0.75f, 0, 8}, Quaternion::identity, &door);
    auto& leaf = hinge.AddComponent<Doors::OXSimpleDoorLeaf>();
    leaf.Rotate = true;
    leaf.ClosedPosition = {.Position = {-0.75f, 0, 0}, .Rotation = {0, 0, 0}};
    leaf.OpenedPosition = {.Position = {-0.75f, 0, 0}, .Rotation = {0, -100, 0}};
    controller.Leafs.emplace_back(&leaf);
    // The leaf turns on its hinge at the left post; the frame stands round the doorway.
    Solid::AddBoxVisual(hinge, {1.5f, 2.2f, 0.08f}, {0.75f, 1.1f, 0}, Solid::kWood);
    Solid::AddBoxVisual(door, {0.15f, 2.35f, 0.15f}, {-0.83f, 1.175f, 0}, Solid::kDarkWood);
    Solid::AddBoxVisual(door, {0.15f, 2.35f, 0.15f}, {0.83f, 1.175f, 0}, Solid::kDarkWood);
    Solid::AddBoxVisual(door, {1.81f, 0.15f, 0.15f}, {0, 2.275f, 0}, Solid::kDarkWood);
    door.SetActive(true);
}

void AddCullArea() {
    GameObject& area = Place("Lamp Area", {-8, 0, 4});
    area.SetActive(false);
    auto& cull = area.AddComponent<Ondravex::PlayerController::OXCullArea>();
    cull.AreaShape = Ondravex::PlayerController::CullAreaShape::Box;
    cull.AreaSize = {4, 3, 4};
    for (const auto& [name, at] :
         {std::pair{"Lamp A", Vector3{-9, 2, 3}}, std::pair{"Lamp B", Vector3{-7, 2, 5}}})
        Solid::AddSphereVisual(Place(name, at, Quaternion::identity, &area), 0.3f, Vector3::zero,
                               Solid::kLamp);
    area.SetActive(true);
}

// A ladder is a trigger, so the body passes it once it steps off at the top.
void AddLadder() {
    constexpr float kPlatformHeight = 3;
    GameObject& ladder = Place("Ladder", {8, 0, 4});
    ladder.tag = "Ladder";
    auto& rails = ladder.AddComponent<engine::BoxCollider>();
    rails.SetIsTrigger(true);
    rails.SetSize({1, kPlatformHeight + 1, 0.1f});
    rails.SetCenter({0, (kPlatformHeight + 1) / 2, 0});
    for (const float x : {-0.45f, 0.45f})
        Solid::AddBoxVisual(ladder, {0.1f, kPlatformHeight + 1, 0.1f},
                            {x, (kPlatformHeight + 1) / 2, 0}, Solid::kDarkWood);
    for (float y = 0.3f; y < kPlatformHeight + 1; y += 0.4f)
        Solid::AddBoxVisual(ladder, {0.8f, 0.06f, 0.06f}, {0, y, 0}, Solid::kDarkWood);
    // Its face is the ladder's plane, so the body steps straight onto it.
    Solid::Box("Platform", {8, kPlatformHeight / 2, 5.5f}, {3, kPlatformHeight, 3}, Solid::kSlope);
}

void AddTeleporters() {
    GameObject& target = Place("Pad Target", {0, 0, -20}, Quaternion::Euler(0, 180, 0));
    GameObject& pad = Place("Teleporter Pad", {-4, 0, -4});
    StandingBox(pad, Solid::kPad);
    auto& across = pad.AddComponent<Gorlanveil::PlayerTeleporter>();
    across.Mode = Gorlanveil::TeleportMode::Position;
    across.TargetPoint = &target.transform();

    GameObject& door = Place("Annex Door", {4, 0, -4});
    StandingBox(door, Solid::kPortal);
    auto& annex = door.AddComponent<Gorlanveil::PlayerTeleporter>();
    annex.Mode = Gorlanveil::TeleportMode::Scene;
    annex.SceneName = "WorldTestAnnex";
    annex.SpawnPoint = "Annex_FromWorld";

    GameObject& arrival = Place("From Annex", {4, 0, -2});
    auto& spawns =
        Place("Spawn Manager", Vector3::zero).AddComponent<Gorlanveil::PlayerSpawnManager>();
    spawns.SpawnPoints = {{.Key = "World_FromAnnex", .Point = &arrival.transform()}};
}

// Two bullets break a crate.
void AddTargets() {
    for (const auto& [name, x, effect] :
         {std::tuple{"Crate A", 14.0f, Gorlanveil::WeaponPrefabs::kCrateSplinters},
          std::tuple{"Crate B", 17.0f, Gorlanveil::WeaponPrefabs::kCrateFracture}}) {
        GameObject& crate = Place(name, {x, 0.8f, 6});
        crate.AddComponent<engine::BoxCollider>().SetSize({1.2f, 1.6f, 1.2f});
        Solid::AddBoxVisual(crate, {1.2f, 1.6f, 1.2f}, Vector3::zero, Solid::kWood);
        auto& breakable = crate.AddComponent<Ondravex::Attack::DestroyableObject>();
        breakable.health = 100;
        breakable.DestroyEffect = engine::Prefabs::Find(effect);
    }
    Solid::Box("Target Wall", {20, 1.5f, 6}, {3, 3, 0.5f}, Solid::kMetal);
}

void BuildWorldTest(engine::Scene&) {
    Gorlanveil::WorldTest::BuildYard(30, Vector3::zero, Quaternion::identity);
    AddDoor();
    AddCullArea();
    AddLadder();
    AddTeleporters();
    AddTargets();
}

const engine::SceneRegistration kWorldTest("WorldTest", &BuildWorldTest);

}  // namespace
