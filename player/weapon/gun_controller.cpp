/*
 * Turns one shot into a bullet, a flash, a sound and an animation, with force and speeds read from
 * the gun item. Shoot checks the references it cannot do without before it spawns anything; the
 * flash and the animator may be unset.
 */
#include "player/weapon/gun_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/log/log.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "player/weapon/bullet.hpp"
#include "player/weapon/gun_item.hpp"
#include "sound/sound_manager.hpp"

namespace Ondravex::Weapon {

void GunController::Shoot(engine::Transform* bulletParent) {
    const ::Ondravex::Weapon::Bullet* bulletTemplate = Bullet.Get();
    const engine::Transform* hole = GunHole.Get();
    const GunItem* item = gunItem.Get();
    if (bulletTemplate == nullptr || hole == nullptr || item == nullptr) {
        engine::Log::Error("The gun cannot fire: it lacks its bullet, muzzle point or gun item",
                           this);
        return;
    }
    auto& bullet =
        engine::Instantiate(*bulletTemplate, hole->position(), hole->rotation(), bulletParent);
    // This call also starts the bullet's lifetime, so it has to follow the spawn.
    bullet.Shoot(hole->forward(), item->ShootForce);

    if (engine::ParticleSystem* flash = MuzzleFlash.Get()) flash->Play();
    Sounds::SoundManager::Play(ShootSound);
    if (engine::Animator* anim = GunAnim.Get()) {
        anim->SetTrigger("Shoot");
        // Seconds become a playback speed: a ReloadDelay of 2 gives 0.5. GunItem::ReadContent
        // refuses 0 and below, which have no usable inverse.
        anim->SetFloat("ReloadDelaySpeed", 1 / item->ReloadDelay);
        anim->SetFloat("ReloadSpeed", item->ReloadSpeed);
    }
}

void GunController::PlayReload1Sound() {
    Sounds::SoundManager::Play(Reload1Sound);
}

void GunController::PlayReload2Sound() {
    Sounds::SoundManager::Play(Reload2Sound);
}

}  // namespace Ondravex::Weapon
