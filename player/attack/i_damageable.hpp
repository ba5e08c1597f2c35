#pragma once
// Something with health that takes damage: monster hit boxes, props that
// break. Implemented by engine components only, so a bullet finds it on the
// object it hits.

namespace Ondravex::Attack {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual float Health() const = 0;
    virtual void SetHealth(float health) = 0;
    virtual void Damage(float damage) = 0;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = default;
    IDamageable& operator=(const IDamageable&) = default;
};

}  // namespace Ondravex::Attack
