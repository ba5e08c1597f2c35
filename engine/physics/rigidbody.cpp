/*
 * Holds a body's settings and passes motion on to its Bullet body while there is one. Enabling,
 * disabling and destroying are handed to PhysicsWorld; the setters that notify it store first, so
 * the new value is in place when it hears of the change. Velocities are read from body_ when it
 * exists and from the stored copies otherwise. Forces, torques and explosions go through Apply,
 * which drops them without a body or on a kinematic one.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>

#include "engine/object/transform.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/time/time.hpp"

namespace engine {

Rigidbody::Rigidbody() = default;

// Members missing from this list start from their default initializers, so a new setting must be
// added here to survive a copy.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Destroyed(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Join(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Leave(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, 1e-7f);
    PhysicsWorld::SettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    PhysicsWorld::SettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    PhysicsWorld::SettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would add speed each step instead of taking it away.
    drag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    PhysicsWorld::SettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect yet.
        body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    angularVelocity_ = velocity;
    if (body_ && !isKinematic_) {
        body_->setAngularVelocity(ToBullet(velocity));
        body_->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Apply(force, mode, false);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    Apply(torque, mode, true);
}

void Rigidbody::Apply(Vector3 amount, ForceMode mode, bool torque) {
    if (!body_ || isKinematic_) return;
    btRigidBody& body = *body_;
    const btVector3 value = ToBullet(amount);
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            torque ? body.applyTorque(value) : body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // The same change of velocity over the next step, whatever the mass.
            if (torque) {
                // Written straight to the velocity, so the inertia plays no part.
                // setAngularVelocity does not apply the angular factor itself; without it here, a
                // frozen axis would start to turn.
                body.setAngularVelocity(body.getAngularVelocity() +
                                        value * Time::fixedDeltaTime() * body.getAngularFactor());
            } else {
                // Bullet divides the force by the mass again: 3 m/s² on a mass of 2 is applied as
                // 6 N and gives 3 m/s².
                body.applyCentralForce(value * mass_);
            }
            break;
        case ForceMode::Impulse:
            torque ? body.applyTorqueImpulse(value) : body.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            if (torque) {
                body.setAngularVelocity(body.getAngularVelocity() +
                                        value * body.getAngularFactor());
            } else {
                body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
            }
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // Apply checks this too, but the centre of mass is read from body_ before that.
    if (!body_ || isKinematic_) return;
    const Vector3 from = explosionPosition - Vector3::up * upwardsModifier;
    const Vector3 centre = FromBullet(body_->getCenterOfMassPosition());
    const Vector3 away = centre - from;
    const float distance = away.Magnitude();
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With a radius of 10, a distance of 4 leaves 0.6 of the force and a distance of 10 leaves
    // none. The distance is measured from the lowered point, so upwardsModifier weakens the push
    // as well as tilting it.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // A body right at the centre is thrown straight up.
    const Vector3 direction = distance > 1e-5f ? away / distance : Vector3::up;
    Apply(direction * (explosionForce * falloff), mode, false);
}

}  // namespace engine
