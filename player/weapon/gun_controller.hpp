#pragma once
// The held gun's visual: it knows its bullet template, muzzle point, muzzle
// flash, its own animator (if any) and the gun item it belongs to. Shoot
// spawns a bullet at the muzzle, pushes it along the barrel, flashes and
// plays the shot sound. The reload sounds are played by the model's reload
// animation through its GunAnimator.

#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Ondravex::Weapon {

class Bullet;
class GunItem;

class GunController : public engine::Behaviour {
public:
    GunController() = default;
    GunController(const GunController& other) = default;
    ~GunController() override = default;

    engine::Ref<::Ondravex::Weapon::Bullet> Bullet;
    engine::Ref<engine::ParticleSystem> MuzzleFlash;
    // Its forward axis is the firing direction.
    engine::Ref<engine::Transform> GunHole;
    engine::Ref<engine::Animator> GunAnim;
    engine::Ref<GunItem> gunItem;
    std::string ShootSound = "Gun_Shoot";
    std::string Reload1Sound = "Gun_Reload_1";
    std::string Reload2Sound = "Gun_Reload_2";

    // The bullet goes under bulletParent (the scene root when null). A gun
    // missing its bullet, muzzle or item is an authoring error: logged, and
    // nothing is fired.
    virtual void Shoot(engine::Transform* bulletParent);
    void PlayReload1Sound();
    void PlayReload2Sound();
};

class OXGunController : public GunController {};

}  // namespace Ondravex::Weapon
