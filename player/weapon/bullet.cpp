/*
 * Pushes a spawned projectile and turns its first collision into damage, an effect and its own
 * removal. Shoot schedules the removal by lifetime, and OnCollisionEnter brings it forward.
 */
#include "player/weapon/bullet.hpp"

#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "player/attack/i_damageable.hpp"

namespace Ondravex::Weapon {

Bullet::Bullet(const Bullet& other)
    : Behaviour(other), ImpactDamage(other.ImpactDamage), ImpactFX(other.ImpactFX) {}

void Bullet::Shoot(engine::Vector3 direction, float force) {
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->AddForce(direction * force, engine::ForceMode::Force);
    } else {
        engine::Log::Error("A bullet has no rigid body to push", this);
    }
    // Scheduled even without a body to push, so such a bullet does not stay for good.
    engine::Destroy(&gameObject(), kLifetime);
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (hit_) return;
    // Set before Damage runs, so a contact reported meanwhile is already ignored.
    hit_ = true;
    // Damage may run code that destroys this bullet; the reference tells whether its members may
    // still be used.
    const engine::Ref<Bullet> self(this);
    if (engine::Collider* other = collision.collider.Get())
        if (auto* target = other->gameObject().GetComponent<Attack::IDamageable>())
            target->Damage(ImpactDamage);
    if (!self) return;
    engine::Transform& at = transform();
    if (const engine::GameObject* effect = ImpactFX.Get())
        engine::Instantiate(*effect, at.position(), engine::Quaternion::identity, at.parent());
    engine::Destroy(&gameObject());
}

}  // namespace Ondravex::Weapon
