/*
 * Keeps a collider's place in PhysicsWorld in step with its enabled state: enabling joins,
 * disabling leaves, and a field change made through Reshape leaves, changes and joins again so
 * that the shape is built from the new value.
 */
#include "engine/physics/collider.hpp"

#include <btBulletCollisionCommon.h>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {
std::uint64_t nextSerial = 0;
}  // namespace

Collider::Collider() : serial_(++nextSerial) {}

Collider::Collider(const Collider& other)
    : Behaviour(other),
      isTrigger_(other.isTrigger_),
      character_(other.character_),
      serial_(++nextSerial) {}

Collider::~Collider() {
    PhysicsWorld::Destroyed(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    Reshape([&] { isTrigger_ = trigger; });
}

Rigidbody* Collider::attachedRigidbody() const {
    // While joined the stored body answers, null when static; otherwise the hierarchy is searched.
    if (joined_ != Joined::No) return body_;
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsWorld::Join(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Leave(*this);
}

bool Collider::LeaveForChange() {
    // An inactive collider is not in the world, so Reshape just changes the field.
    if (!isActiveAndEnabled()) return false;
    PhysicsWorld::Leave(*this);
    return true;
}

void Collider::ReturnAfterChange() {
    if (isActiveAndEnabled()) PhysicsWorld::Join(*this);
}

Collider::Placement Collider::PlacementNow() const {
    const Transform& t = transform();
    return {t.TransformPoint(LocalCenter()), t.rotation(), t.lossyScale()};
}

}  // namespace engine
