// "WorldTestAnnex": the other end of the world test's scene door. The rig
// stands at the origin; a teleported player arrives at the spawn point 5 m
// ahead, facing the door back to "WorldTest" 3 m further on.

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/scene_manager.hpp"
#include "player/player_spawn_manager.hpp"
#include "player/player_teleporter.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/world_test_yard.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A body-sized box standing on the object's origin, for the eyes to find.
void StandingBox(GameObject& object) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 2, 1});
    box.SetCenter({0, 1, 0});
    Gorlanveil::SolidPrefabs::AddBoxVisual(object, {1, 2, 1}, {0, 1, 0},
                                           Gorlanveil::SolidPrefabs::kPortal);
}

void BuildWorldTestAnnex(engine::Scene&) {
    Gorlanveil::WorldTest::BuildYard(15, Vector3::zero, Quaternion::identity);

    GameObject& arrival = GameObject::Create("From World");
    arrival.transform().SetPosition({0, 0, 5});
    auto& spawns =
        GameObject::Create("Spawn Manager").AddComponent<Gorlanveil::PlayerSpawnManager>();
    spawns.SpawnPoints = {{.Key = "Annex_FromWorld", .Point = &arrival.transform()}};

    GameObject& door = GameObject::Create("World Door");
    door.transform().SetPosition({0, 0, 8});
    StandingBox(door);
    auto& back = door.AddComponent<Gorlanveil::PlayerTeleporter>();
    back.Mode = Gorlanveil::TeleportMode::Scene;
    back.SceneName = "WorldTest";
    back.SpawnPoint = "World_FromAnnex";
}

const engine::SceneRegistration kWorldTestAnnex("WorldTestAnnex", &BuildWorldTestAnnex);

}  // namespace
