// "PlayerTest": a walled yard to try the player rig in. Flat ground at height
// 0, a wall straight ahead of the spawn point, a gentle ramp to the left and a
// slope too steep to climb to the right; the rig spawns at the origin facing
// +Z, with the sound library, a UI root, the on-screen controls, the
// interaction hub, and the backpack with its hot bar (a rope and some shells
// lie ahead of the spawn point to pick up; drops land in front of the player).

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/interaction_prefabs.hpp"
#include "scenes/prefabs/player_prefabs.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"
#include "scenes/prefabs/storage_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "storage/pickable_item.hpp"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Solid = Gorlanveil::SolidPrefabs;

void Block(GameObject& parent, std::string name, Vector3 position, Vector3 size,
           engine::Color color, Quaternion rotation = Quaternion::identity) {
    Solid::Box(std::move(name), position, size, color, &parent, rotation);
}

// A stack of the content's item lying on the ground, as if dropped there.
void Lying(GameObject& parent, const std::string& key, int count, Vector3 position) {
    auto* item = engine::Assets::Find<Ondravex::Storage::Item>(key);
    const GameObject* dropped = engine::Prefabs::Find(Gorlanveil::StoragePrefabs::kDroppedItem);
    const auto* original =
        dropped ? dropped->GetComponent<Ondravex::Storage::PickableItem>() : nullptr;
    if (item == nullptr || original == nullptr) return;
    auto& lying =
        engine::Instantiate(*original, position, Quaternion::identity, &parent.transform());
    lying.item = item;
    lying.itemCount = count;
}

void BuildPlayerTest(engine::Scene&) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();

    Solid::AddDaylight();
    GameObject& yard = GameObject::Create("Yard");
    Block(yard, "Ground", {0, -0.5f, 0}, {60, 1, 60}, Solid::kGround);
    Block(yard, "Wall North", {0, 1.5f, 30.5f}, {62, 3, 1}, Solid::kWall);
    Block(yard, "Wall South", {0, 1.5f, -30.5f}, {62, 3, 1}, Solid::kWall);
    Block(yard, "Wall East", {30.5f, 1.5f, 0}, {1, 3, 62}, Solid::kWall);
    Block(yard, "Wall West", {-30.5f, 1.5f, 0}, {1, 3, 62}, Solid::kWall);
    // Its near face stands 10 m ahead of the spawn point.
    Block(yard, "Wall Ahead", {0, 1.5f, 10.5f}, {8, 3, 1}, Solid::kBrick);
    // 20 degrees, climbing toward +Z from z = 0: a walkable ramp.
    Block(yard, "Ramp", {-10, 1.82f, 5.72f}, {4, 0.5f, 12}, Solid::kSlope,
          Quaternion::Euler(-20, 0, 0));
    // 60 degrees, steeper than the mover's slope limit.
    Block(yard, "Steep Slope", {10, 2.5f, 5}, {4, 0.5f, 6}, Solid::kDarkWood,
          Quaternion::Euler(-60, 0, 0));

    auto* player = Gorlanveil::PlayerPrefabs::CreatePlayer(Vector3::zero, Quaternion::identity);
    GameObject& dropPoint =
        GameObject::Create("Drop Point", player ? &player->gameObject() : nullptr);
    dropPoint.transform().SetLocalPosition({0, 0.5f, 1.5f});
    Lying(yard, "Rope", 5, {-2, 0.2f, 4});
    Lying(yard, "Seashell", 3, {2, 0.2f, 4});

    if (Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot()) {
        auto* controls = Gorlanveil::PlayerPrefabs::CreateControls(*root);
        if (auto* hub = Gorlanveil::UIPrefabs::CreateInteraction(root->transform())) {
            hub->ControlMenu = controls;
            hub->gameObject().SetActive(true);
        }
        Gorlanveil::StoragePrefabs::CreateBackpack(*root, &dropPoint.transform());
        root->gameObject().SetActive(true);
    }
}

const engine::SceneRegistration kPlayerTest("PlayerTest", &BuildPlayerTest);

}  // namespace
