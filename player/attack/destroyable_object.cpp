/*
 * Takes damage off an object's health and, once none is left, puts its destroy effect in its place
 * and destroys it.
 */
#include "player/attack/destroyable_object.hpp"

#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"

namespace Ondravex::Attack {

// The broken flag is deliberately not copied and starts as false.
DestroyableObject::DestroyableObject(const DestroyableObject& other)
    : Behaviour(other),
      IDamageable(other),
      health(other.health),
      DestroyEffect(other.DestroyEffect) {}

void DestroyableObject::Damage(float damage) {
    if (broken_) return;
    health -= damage;
    // Exactly zero breaks it too: 10 health less 10 damage goes on.
    if (health > 0) return;
    // Set first, so a further Damage call from here on returns at once.
    broken_ = true;
    engine::Transform& self = transform();
    if (const engine::GameObject* effect = DestroyEffect.Get()) {
        engine::GameObject& copy =
            engine::Instantiate(*effect, self.position(), self.rotation(), self.parent());
        copy.transform().SetLocalScale(self.localScale());
    }
    engine::Destroy(&gameObject());
}

}  // namespace Ondravex::Attack
