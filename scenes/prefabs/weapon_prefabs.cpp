// The gun's visual and what it fires: the bullet, the spark burst it leaves
// where it hits, and what a broken crate leaves behind (splinters, or
// chunks blown apart). The effects
// play as soon as they are copied and destroy themselves once spent.

#include "scenes/prefabs/weapon_prefabs.hpp"

#include <string>

#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "player/attack/fracture_fx.hpp"
#include "player/weapon/bullet.hpp"
#include "player/weapon/gun_controller.hpp"
#include "scenes/prefabs/solid_prefabs.hpp"

namespace Gorlanveil::WeaponPrefabs {

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// A one-off burst that cleans up after itself.
ParticleSystem& AddBurst(GameObject& object, int count, float lifetime, float speed,
                         engine::Color color) {
    auto& burst = object.AddComponent<ParticleSystem>();
    burst.duration = 0.05f;
    burst.rateOverTime = 0;
    burst.burstCount = count;
    burst.startLifetime = lifetime;
    burst.startSpeed = speed;
    burst.startColor = color;
    burst.coneAngle = 60;
    burst.SetMaxParticles(count);
    return burst;
}

const engine::PrefabRegistration kImpact(std::string(kGunImpact), [](GameObject& root) {
    AddBurst(root, 12, 0.4f, 3, engine::Color(1, 0.8f, 0.3f)).stopAction =
        engine::ParticleSystemStopAction::Destroy;
});

const engine::PrefabRegistration kSplinters(std::string(kCrateSplinters), [](GameObject& root) {
    auto& splinters = AddBurst(root, 24, 1.2f, 4, engine::Color(0.55f, 0.38f, 0.2f));
    splinters.gravityModifier = 1;
    splinters.stopAction = engine::ParticleSystemStopAction::Destroy;
});

// Four chunks of crate blown apart, with the splinters between them.
const engine::PrefabRegistration kFracture(std::string(kCrateFracture), [](GameObject& root) {
    for (const engine::Vector3 at :
         {engine::Vector3{-0.25f, 0.25f, -0.25f}, engine::Vector3{0.25f, 0.25f, 0.25f},
          engine::Vector3{-0.25f, -0.25f, 0.25f}, engine::Vector3{0.25f, -0.25f, -0.25f}}) {
        GameObject& piece = GameObject::Create("Piece", &root);
        piece.transform().SetLocalPosition(at);
        piece.AddComponent<engine::BoxCollider>().SetSize({0.45f, 0.45f, 0.45f});
        SolidPrefabs::AddBoxVisual(piece, {0.45f, 0.45f, 0.45f}, engine::Vector3::zero,
                                   SolidPrefabs::kWood);
        piece.AddComponent<engine::Rigidbody>().SetMass(0.5f);
    }
    auto& splinters = AddBurst(root, 16, 1, 3, engine::Color(0.55f, 0.38f, 0.2f));
    splinters.gravityModifier = 1;
    auto& fracture = root.AddComponent<Ondravex::Attack::FractureFX>();
    fracture.ExplosionForce = 150;
});

// Flies straight: a bullet this light would drop little over the yard anyway.
const engine::PrefabRegistration kBullet(std::string(kGunBullet), [](GameObject& root) {
    root.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    SolidPrefabs::AddSphereVisual(root, 0.1f, engine::Vector3::zero, SolidPrefabs::kLamp);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(2);
    body.SetUseGravity(false);
    auto& bullet = root.AddComponent<Ondravex::Weapon::OXBullet>();
    bullet.ImpactFX = engine::Prefabs::Find(kGunImpact);
});

// The barrel points along +Z from the grip at the origin; the muzzle flash
// waits at its end for each shot.
const engine::PrefabRegistration kVisual(std::string(kGunVisual), [](GameObject& root) {
    GameObject& body = GameObject::Create("Body", &root);
    body.transform().SetLocalPosition({0, 0.06f, 0.12f});
    body.transform().SetLocalScale({0.05f, 0.08f, 0.3f});
    SolidPrefabs::AddBoxVisual(body, {1, 1, 1}, engine::Vector3::zero, SolidPrefabs::kMetal);
    GameObject& muzzle = GameObject::Create("Muzzle", &root);
    muzzle.transform().SetLocalPosition({0, 0.08f, 0.3f});
    auto& flash = AddBurst(muzzle, 8, 0.08f, 1.5f, engine::Color(1, 0.9f, 0.5f));
    flash.playOnAwake = false;
    flash.coneAngle = 30;

    auto& gun = root.AddComponent<Ondravex::Weapon::OXGunController>();
    if (const GameObject* bullet = engine::Prefabs::Find(kGunBullet))
        gun.Bullet = bullet->GetComponent<Ondravex::Weapon::Bullet>();
    gun.MuzzleFlash = &flash;
    gun.GunHole = &muzzle.transform();
});

}  // namespace

}  // namespace Gorlanveil::WeaponPrefabs
