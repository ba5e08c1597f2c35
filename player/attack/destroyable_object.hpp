#pragma once
// A prop that breaks: damage takes from its health, and when none is left it
// leaves a copy of its destroy effect where it stood (same pose, parent and
// local scale) and is destroyed. It breaks once: damage that arrives after
// that, before the object is gone at the end of the frame, changes nothing.

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "player/attack/i_damageable.hpp"

namespace Ondravex::Attack {

class DestroyableObject : public engine::Behaviour, public IDamageable {
public:
    DestroyableObject() = default;
    // A copy is whole again, with the original's health.
    DestroyableObject(const DestroyableObject& other);
    ~DestroyableObject() override = default;

    float health = 0;
    engine::Ref<engine::GameObject> DestroyEffect;

    float Health() const override { return health; }
    void SetHealth(float value) override { health = value; }
    void Damage(float damage) override;

    bool Broken() const { return broken_; }

private:
    bool broken_ = false;
};

}  // namespace Ondravex::Attack
