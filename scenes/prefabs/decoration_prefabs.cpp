#include "scenes/prefabs/decoration_prefabs.hpp"

#include <memory>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"

namespace Gorlanveil::DecorationPrefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

engine::Material& MaterialNamed(std::string_view name, Color color, bool transparent) {
    if (auto* found = engine::Assets::Find<engine::Material>(name)) return *found;
    return *engine::Assets::Add(
        std::make_unique<engine::Material>(std::string(name), color, transparent));
}

// A root with the collider and tag, and a box visual of the same size below it.
GameObject& Decoration(GameObject& root, Vector3 size, Vector3 center, engine::Material& look) {
    root.tag = "Decorations";
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetCenter(center);
    GameObject& visual = engine::Primitives::Create(engine::PrimitiveType::Cube, &root);
    visual.name = "Visual";
    visual.transform().SetLocalPosition(center);
    visual.transform().SetLocalScale(size);
    visual.GetComponent<engine::MeshRenderer>()->sharedMaterials = {&look};
    return visual;
}

// Standing on the floor, its base at the root.
const engine::PrefabRegistration kCrate(std::string(kWoodenCrate), [](GameObject& root) {
    Decoration(root, {0.8f, 0.8f, 0.8f}, {0, 0.4f, 0},
               MaterialNamed("Decoration_Wood", {0.55f, 0.36f, 0.2f}, false));
});

// Flat against a wall: its up axis leaves the wall, its forward points up.
const engine::PrefabRegistration kPainting(std::string(kSeaPainting), [](GameObject& root) {
    Decoration(root, {1.2f, 0.06f, 0.8f}, {0, 0.03f, 0},
               MaterialNamed("Decoration_Canvas", {0.2f, 0.45f, 0.7f}, false));
});

// Hanging from a ceiling, whose normal turns its up axis downwards.
const engine::PrefabRegistration kLantern(std::string(kHangingLantern), [](GameObject& root) {
    Decoration(root, {0.3f, 0.5f, 0.3f}, {0, 0.25f, 0},
               MaterialNamed("Decoration_Brass", {0.85f, 0.7f, 0.3f}, false));
});

}  // namespace

engine::Material& ValidMaterial() {
    return MaterialNamed(kValidMaterial, {0.3f, 0.9f, 0.4f, 0.5f}, true);
}

engine::Material& InvalidMaterial() {
    return MaterialNamed(kInvalidMaterial, {0.95f, 0.15f, 0.1f, 0.5f}, true);
}

engine::Material& PlacedMaterial() {
    return MaterialNamed(kPlacedMaterial, Color::white, false);
}

}  // namespace Gorlanveil::DecorationPrefabs
