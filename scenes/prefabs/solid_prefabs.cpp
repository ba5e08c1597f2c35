/*
 * Builds plain coloured solids and the basic light and camera of a scene. The visual helpers all
 * end in one internal function, which hangs a scaled primitive under the given object and takes
 * its material from PlainMaterial. The box builder adds a collider first and then follows the same
 * path. Materials are kept in the engine's asset store under a name made from the colour, so that
 * store is the state the pieces share.
 */
#include "scenes/prefabs/solid_prefabs.hpp"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"

namespace Gorlanveil::SolidPrefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr Color kAmbient{0.45f, 0.47f, 0.52f};

// Named after its colour in bytes, so the same colour finds the same asset.
std::string NameOf(Color color) {
    // Clamping first keeps each channel within two hex digits. For example kWall, 0.62 / 0.60 /
    // 0.56, rounds to 158, 153 and 143 and gives "Plain_9E998F".
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255));
    };
    char name[32];
    std::snprintf(name, sizeof name, "Plain_%02X%02X%02X", byte(color.r), byte(color.g),
                  byte(color.b));
    return name;
}

GameObject& Visual(GameObject& object, PrimitiveType type, Vector3 center, Vector3 scale,
                   Color color) {
    GameObject& visual = engine::Primitives::Create(type, &object);
    visual.name = "Visual";
    visual.layer = object.layer;
    visual.transform().SetLocalPosition(center);
    visual.transform().SetLocalScale(scale);
    // The material is the shared one, so changing it through this visual recolours everything made
    // in that colour.
    visual.GetComponent<engine::MeshRenderer>()->sharedMaterials = {&PlainMaterial(color)};
    return visual;
}

}  // namespace

engine::Material& PlainMaterial(Color color) {
    const std::string name = NameOf(color);
    // Alpha is not part of the name and is forced to 1 below, so colours differing only in alpha
    // get the same material. Colours that round to the same bytes do too, with the exact channels
    // of whichever came first.
    if (auto* found = engine::Assets::Find<engine::Material>(name)) return *found;
    return *engine::Assets::Add(
        std::make_unique<engine::Material>(name, Color(color.r, color.g, color.b, 1), false));
}

GameObject& Box(std::string name, Vector3 position, Vector3 size, Color color, GameObject* parent,
                engine::Quaternion rotation) {
    GameObject& box = GameObject::Create(std::move(name), parent);
    box.transform().SetPositionAndRotation(position, rotation);
    // The size goes to the collider and to the visual child's scale, not to the box's own
    // transform, so other children of the box are not stretched by it.
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    AddBoxVisual(box, size, Vector3::zero, color);
    return box;
}

GameObject& AddBoxVisual(GameObject& object, Vector3 size, Vector3 center, Color color) {
    return Visual(object, PrimitiveType::Cube, center, size, color);
}

// The cylinder mesh is 1 across and 2 high.
GameObject& AddCylinderVisual(GameObject& object, float diameter, float height, Vector3 center,
                              Color color) {
    // Only the height is halved: diameter 0.5 and height 3 give a scale of 0.5, 1.5, 0.5.
    return Visual(object, PrimitiveType::Cylinder, center, {diameter, height / 2, diameter}, color);
}

GameObject& AddSphereVisual(GameObject& object, float diameter, Vector3 center, Color color) {
    return Visual(object, PrimitiveType::Sphere, center, {diameter, diameter, diameter}, color);
}

GameObject& AddDaylight() {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(engine::Quaternion::Euler(50, 30, 0));
    sun.AddComponent<engine::Light>().intensity = 1;
    // The render settings are static, so this sky and the ambient light replace whatever was set
    // before.
    engine::RenderSettings::skybox = &PlainMaterial(kSky);
    engine::RenderSettings::ambientLight = kAmbient;
    return sun;
}

}  // namespace Gorlanveil::SolidPrefabs

namespace Gorlanveil::SolidPrefabs {

engine::GameObject& AddOverviewCamera(engine::Vector3 position, engine::Vector3 target) {
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    // The two points must differ, or there is no direction to look along.
    eye.transform().SetPositionAndRotation(position,
                                           engine::Quaternion::LookRotation(target - position));
    eye.AddComponent<engine::Camera>();
    return eye;
}

}  // namespace Gorlanveil::SolidPrefabs
