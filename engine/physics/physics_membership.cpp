// Colliders and bodies joining and leaving the world, and the rules for
// which pairs of them Bullet looks at.

#include <algorithm>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/physics_world_state.hpp"

namespace engine {

// Sums up a Bullet object for Allowed. For a body no single collider is named, as its compound can
// hold many. An object with neither tag keeps Side's defaults.
PhysicsWorld::Detail::Side PhysicsWorld::Detail::Describe(const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == kAloneTag) {
        const auto* c = static_cast<const Collider*>(object->getUserPointer());
        side.collider = c;
        // Set for a trigger below a body too, although it has a collision object of its own;
        // Allowed uses this to keep the two apart.
        side.body = c->body_;
        side.moving = IsMoving(*c);
        side.trigger = c->isTrigger_;
    } else if (object->getUserIndex() == kBodyTag) {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        side.body = body;
        side.moving = true;
        // A kinematic body moves but isn't pushed, so it counts as moving and not as dynamic.
        side.dynamicSolid = !body->isKinematic_;
    }
    return side;
}

// Gives the same answer whichever object comes first. Two static colliders are refused, and so is
// a static trigger with a static collider; a static trigger with a kinematic body passes, as one
// is a trigger and the other moves.
bool PhysicsWorld::Detail::Allowed(const btCollisionObject* a, const btCollisionObject* b) {
    const Side first = Describe(a);
    const Side second = Describe(b);
    // A body's own triggers ride with it.
    if (first.body != nullptr && first.body == second.body) return false;
    // Without a dynamic body only triggers matter, and only against something moving.
    if (!first.dynamicSolid && !second.dynamicSolid &&
        (!(first.trigger || second.trigger) || !(first.moving || second.moving)))
        return false;
    if (first.collider != nullptr && second.collider != nullptr &&
        IsIgnored(first.collider->serial_, second.collider->serial_))
        return false;
    return true;
}

// The nearest joined body wins, starting at the collider's own object and going up through the
// parents. A body that hasn't joined is passed over, so the search can end at one further up.
Rigidbody* PhysicsWorld::Detail::FindBody(const Collider& collider) {
    for (Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        GameObject& object = t->gameObject();
        for (int i = 0; i < object.componentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(&object.GetComponentAt(i));
            if (body != nullptr && body->joined_) return body;
        }
    }
    return nullptr;
}

btTransform PhysicsWorld::Detail::RelativeTo(const btRigidBody& body,
                                             const Collider::Placement& p) {
    // World placement seen from the body: a body at (5,0,0) and a collider at (7,0,0), both
    // unturned, give (2,0,0).
    return body.getWorldTransform().inverse() * ToBullet(p.position, p.rotation);
}

btCollisionObject* PhysicsWorld::Detail::ObjectOf(const Collider& c) {
    if (c.joined_ == Collider::Joined::Alone) return c.object_.get();
    if (c.joined_ == Collider::Joined::InBody) return c.body_->body_.get();
    return nullptr;
}

// --- colliders ---
void PhysicsWorld::Detail::Join(Collider& c) {
    // A collider that is already in, or isn't active, is left alone, so a repeated call does
    // nothing.
    if (c.joined_ != Collider::Joined::No || !c.isActiveAndEnabled()) return;
    State& s = S();
    Simulation& sim = EnsureSimulation();
    Rigidbody* body = c.character_ ? nullptr : FindBody(c);
    // Triggers stay on their own because Bullet's no-response flag holds for a whole object, and
    // inside the compound it would turn off the solid children as well.
    const bool inBody = body != nullptr && !c.isTrigger_;
    c.placed_ = c.PlacementNow();
    c.shape_ = c.BuildShape(Magnitudes(c.placed_.scale), inBody);
    // Nothing has been registered yet, so a collider without a shape stays out with no lists to
    // undo.
    if (!c.shape_) return;
    c.shape_->setUserPointer(&c);
    c.body_ = body;
    s.freshColliders.push_back(&c);
    // Triggers are listed as well, so they leave and rejoin together with the body.
    if (body != nullptr) body->colliders_.push_back(&c);
    if (inBody) {
        c.joined_ = Collider::Joined::InBody;
        // The compound keeps a plain pointer; the collider owns the shape and must take it out
        // before freeing it.
        body->compound_->addChildShape(RelativeTo(*body->body_, c.placed_), c.shape_.get());
        RefreshBody(*body);
        return;
    }
    c.joined_ = Collider::Joined::Alone;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object_;
    object.setCollisionShape(c.shape_.get());
    object.setUserPointer(&c);
    object.setUserIndex(kAloneTag);
    // A new Bullet object starts out static, which has to be cleared before it can be marked
    // kinematic alone.
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |=
        IsMoving(c) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    // Bullet skips a pair when neither object is active. A moving collider must therefore never
    // fall asleep, while a static one counts as asleep.
    object.forceActivationState(IsMoving(c) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setWorldTransform(ToBullet(c.placed_.position, c.placed_.rotation));
    // The index the push below will give it; Leave needs it to remove the entry without a search.
    c.registryIndex_ = s.alone.size();
    s.alone.push_back(&c);
    sim.world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Detail::Leave(Collider& c) {
    if (c.joined_ == Collider::Joined::No) return;
    State& s = S();
    if (c.joined_ == Collider::Joined::Alone) {
        // Done before the removal, while the object is still in the world.
        WakeAround(*s.simulation, *c.object_);
        s.simulation->world.removeCollisionObject(c.object_.get());
        SwapRemove(s.alone, c.registryIndex_);
        c.object_.reset();
    } else {
        Rigidbody& body = *c.body_;
        WakeAround(*s.simulation, *body.body_);
        body.compound_->removeChildShape(c.shape_.get());
        // When the body itself is leaving, rebuilding it after each lost child would be wasted
        // work.
        if (!body.leaving_) RefreshBody(body);
    }
    // This shortens the body's list, so code that walks the list while colliders leave needs a
    // copy of it.
    if (c.body_ != nullptr) std::erase(c.body_->colliders_, &c);
    std::erase(s.freshColliders, &c);
    // Freed after the object or compound has let go of it, as both hold plain pointers to it.
    c.shape_.reset();
    c.body_ = nullptr;
    c.joined_ = Collider::Joined::No;
}

// --- bodies ---
void PhysicsWorld::Detail::Join(Rigidbody& rb) {
    if (rb.joined_ || !rb.isActiveAndEnabled()) return;
    State& s = S();
    Simulation& sim = EnsureSimulation();
    rb.compound_ = std::make_unique<btCompoundShape>();
    rb.empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.empty_.get());
    rb.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *rb.body_;
    body.setUserPointer(&rb);
    body.setUserIndex(kBodyTag);
    const Transform& t = rb.transform();
    rb.syncedPosition_ = t.position();
    rb.syncedRotation_ = t.rotation();
    body.setWorldTransform(ToBullet(rb.syncedPosition_, rb.syncedRotation_));
    // The constructor took its pose from the default start transform, so without this the
    // interpolated pose would begin at the origin.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // Must be set before the loop below, since FindBody accepts joined bodies only.
    rb.joined_ = true;
    rb.registryIndex_ = s.bodies.size();
    s.bodies.push_back(&rb);
    s.freshBodies.push_back(&rb);
    // Comes before adding, because Bullet looks at the kinematic and gravity flags when it takes a
    // body in.
    ApplySettings(rb);
    // The groups are given openly because Bullet's default would put a kinematic body into the
    // static group, which never pairs with itself.
    sim.world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Colliders already in the world below it now move with it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        if (c->joined_ == Collider::Joined::No || c->character_ || c->body_ == &rb) continue;
        // A collider with a nearer body of its own stays with that one.
        if (FindBody(*c) != &rb) continue;
        // Leaving and joining again builds the shape anew, as a body may need a different one: a
        // mesh surface becomes a hull.
        Leave(*c);
        Join(*c);
    }
}

void PhysicsWorld::Detail::Leave(Rigidbody& rb, bool rehome) {
    if (!rb.joined_) return;
    State& s = S();
    btRigidBody& body = *rb.body_;
    const bool kinematic = body.isKinematicObject();
    // Kept so that ApplySettings can give the velocities back if the body joins again.
    rb.velocity_ = kinematic ? Vector3::zero : FromBullet(body.getLinearVelocity());
    rb.angularVelocity_ = kinematic ? Vector3::zero : FromBullet(body.getAngularVelocity());
    // A copy, as each Leave erases from rb.colliders_; it is also the list to rehome from.
    const std::vector<Collider*> riders = rb.colliders_;
    rb.leaving_ = true;
    for (Collider* c : riders) Leave(*c);
    rb.leaving_ = false;
    WakeAround(*s.simulation, body);
    s.simulation->world.removeRigidBody(&body);
    SwapRemove(s.bodies, rb.registryIndex_);
    std::erase(s.freshBodies, &rb);
    // The Bullet body goes before the shapes it points to.
    rb.body_.reset();
    rb.compound_.reset();
    rb.empty_.reset();
    // Cleared before rehoming, so that FindBody no longer finds this body and looks further up.
    rb.joined_ = false;
    // Its colliders stay in the world, as static ones or with a body further up.
    if (rehome)
        for (Collider* c : riders) Join(*c);
}

// Brings the Bullet body in line with the component's fields. The live velocity is overwritten
// from velocity_ and angularVelocity_, so those must be current when the body is already moving.
void PhysicsWorld::Detail::ApplySettings(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (rb.isKinematic_) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because the plain setter won't leave DISABLE_DEACTIVATION, the state a formerly
        // kinematic body is in.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    UpdateMass(rb);
    if (rb.useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(S().gravity));
    } else {
        // Without the flag Bullet would hand the world's gravity back whenever the body is added,
        // which RefreshBody does at each change of shape.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Freezing just position y gives the factor (1,0,1), so a stored velocity (3,-2,1) is set as
    // (3,0,1) further down.
    const auto free = [&](RigidbodyConstraints flag) {
        return HasConstraint(rb.constraints_, flag) ? btScalar(0) : btScalar(1);
    };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    // Drag is ours (Step), so that it reads as the engine's drag.
    body.setDamping(0, 0);
    if (rb.isKinematic_) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setLinearVelocity(ToBullet(rb.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(ToBullet(rb.angularVelocity_) * body.getAngularFactor());
    }
}

void PhysicsWorld::Detail::UpdateMass(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    btVector3 inertia(0, 0, 0);
    const btCompoundShape& compound = *rb.compound_;
    if (rb.isKinematic_) {
        // Mass 0 means an infinite mass to Bullet, so contacts can't push the body.
        body.setMassProps(0, inertia);
    } else {
        const int children = compound.getNumChildShapes();
        // A compound's inertia is estimated from its bounding box, so a single centred child is
        // asked directly. A sphere of radius 1 and mass 5 gets 2 instead of about 3.33.
        if (children == 1 && compound.getChildTransform(0).getOrigin().fuzzyZero()) {
            compound.getChildShape(0)->calculateLocalInertia(rb.mass_, inertia);
        } else if (children > 0) {
            compound.calculateLocalInertia(rb.mass_, inertia);
        }
        // Without children the inertia is still 0, which Bullet takes as a body that can't be
        // turned.
        body.setMassProps(rb.mass_, inertia);
        // A fast small body sweeps ahead, so it does not pass through thin things.
        if (children > 0) {
            btVector3 low, high;
            compound.getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
            // A compound of size (1,0.2,2) sweeps once it moves more than 0.1 in a step, with a
            // sphere of radius 0.08 that fits inside its thinnest side.
            body.setCcdMotionThreshold(thinnest * 0.5f);
            body.setCcdSweptSphereRadius(thinnest * 0.4f);
        }
    }
    // setMassProps changes just the local inertia; the world-space one has to be worked out again
    // from it and the rotation.
    body.updateInertiaTensor();
}

// After the compound gained or lost a child.
void PhysicsWorld::Detail::RefreshBody(Rigidbody& rb) {
    State& s = S();
    btRigidBody& body = *rb.body_;
    btCompoundShape& compound = *rb.compound_;
    // A compound without children has no usable bounding box, so the empty shape stands in until a
    // child arrives.
    btCollisionShape* wanted = compound.getNumChildShapes() > 0
                                   ? static_cast<btCollisionShape*>(&compound)
                                   : rb.empty_.get();
    compound.recalculateLocalAabb();
    // A body changing shape is taken out and put back, so its pairs are made anew.
    btDiscreteDynamicsWorld& world = s.simulation->world;
    world.removeRigidBody(&body);
    body.setCollisionShape(wanted);
    // Saved and set again, so that gaining or losing a collider doesn't change the body's motion.
    const btVector3 linear = body.getLinearVelocity();
    const btVector3 angular = body.getAngularVelocity();
    UpdateMass(rb);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// Lets go of every component, leaving each as if it had never joined.
void PhysicsWorld::Detail::DropAll(State& s) {
    while (!s.bodies.empty()) Leave(*s.bodies.back(), false);
    while (!s.alone.empty()) Leave(*s.alone.back());
}

}  // namespace engine
