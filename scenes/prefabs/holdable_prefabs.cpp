// Visuals of holdable items: what the hands show while one is held.

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"

namespace Gorlanveil::PlayerPrefabs {

namespace {

using engine::GameObject;

// The test item's lantern: a handle and a glass body below it.
const engine::PrefabRegistration kTestLantern("HoldableTestLantern", [](GameObject& root) {
    GameObject::Create("Handle", &root).transform().SetLocalPosition({0, 0.05f, 0});
    GameObject& body = GameObject::Create("Body", &root);
    body.transform().SetLocalPosition({0, -0.1f, 0});
    body.transform().SetLocalScale({0.12f, 0.18f, 0.12f});
});

}  // namespace

}  // namespace Gorlanveil::PlayerPrefabs
