#pragma once
// A fired bullet, on a template with a rigid body and a collider. Shot, it
// gets one physics step of push and lives up to 10 s. Its first contact with
// anything ends it: what it hit takes its damage when that object can, an
// impact effect is left where it was, and the bullet goes. Contacts after
// the first (it may touch two colliders in one step) do nothing.

#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Weapon {

class Bullet : public engine::Behaviour {
public:
    static constexpr float kLifetime = 10;

    Bullet() = default;
    // A copy has not hit anything yet.
    Bullet(const Bullet& other);
    ~Bullet() override = default;

    float ImpactDamage = 50;
    engine::Ref<engine::GameObject> ImpactFX;

    virtual void Shoot(engine::Vector3 direction, float force);
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool HasHit() const { return hit_; }

private:
    bool hit_ = false;
};

class OXBullet : public Bullet {};

}  // namespace Ondravex::Weapon
