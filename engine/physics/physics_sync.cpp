// Transforms read in before a step (and before a query, for what joined
// since), and dynamic bodies written back after it.

#include <algorithm>

#include "engine/object/transform.hpp"
#include "engine/physics/physics_world_state.hpp"

namespace engine {

// --- the step ---
// Puts a lone collider where its object is now; one whose scale changed
// is noted for a rebuild.
void PhysicsWorld::Detail::PlaceAlone(State& s, Collider& c) {
    const Collider::Placement p = c.PlacementNow();
    if (!Near(Magnitudes(p.scale), Magnitudes(c.placed_.scale))) {
        s.rebuild.push_back(&c);
        return;
    }
    if (SameVector(p.position, c.placed_.position) && SameRotation(p.rotation, c.placed_.rotation))
        return;
    c.placed_ = p;
    // Whatever slept on it, or where it goes, wakes.
    const bool still = !IsMoving(c);
    if (still) WakeAround(*s.simulation, *c.object_);
    c.object_->setWorldTransform(ToBullet(p.position, p.rotation));
    s.simulation->world.updateSingleAabb(c.object_.get());
    if (still) WakeAround(*s.simulation, *c.object_);
}

// Puts a body where its transform is (a dynamic one only when the game
// moved it, or when asked to), and its colliders where theirs are.
void PhysicsWorld::Detail::PlaceBody(State& s, Rigidbody& rb, bool teleport) {
    btRigidBody& body = *rb.body_;
    const Transform& t = rb.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const bool moved =
        !SameVector(position, rb.syncedPosition_) || !SameRotation(rotation, rb.syncedRotation_);
    if (rb.isKinematic_ && !teleport) {
        // Bullet takes the kinematic velocity from the last pose to this one.
        body.setWorldTransform(ToBullet(position, rotation));
    } else if (moved || teleport) {
        body.setWorldTransform(ToBullet(position, rotation));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;

    btCompoundShape& compound = *rb.compound_;
    bool reshaped = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        auto* c = static_cast<Collider*>(compound.getChildShape(i)->getUserPointer());
        const Collider::Placement p = c->PlacementNow();
        if (!Near(Magnitudes(p.scale), Magnitudes(c->placed_.scale))) {
            s.rebuild.push_back(c);
            continue;
        }
        c->placed_ = p;
        const btTransform relative = RelativeTo(body, p);
        const btTransform& was = compound.getChildTransform(i);
        if (Near(FromBullet(relative.getOrigin()), FromBullet(was.getOrigin())) &&
            NearRotation(FromBullet(relative.getRotation()), FromBullet(was.getRotation())))
            continue;
        compound.updateChildTransform(i, relative, false);
        reshaped = true;
    }
    if (reshaped) compound.recalculateLocalAabb();
    if (reshaped || moved || teleport) s.simulation->world.updateSingleAabb(&body);
}

void PhysicsWorld::Detail::Damp(Rigidbody& rb, float dt) {
    if (rb.isKinematic_) return;
    btRigidBody& body = *rb.body_;
    if (rb.drag_ > 0)
        body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag_ * dt));
    if (rb.angularDrag_ > 0)
        body.setAngularVelocity(body.getAngularVelocity() *
                                std::max(0.0f, 1.0f - rb.angularDrag_ * dt));
    if (rb.constraints_ != RigidbodyConstraints::None) {
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

// Rebuilt last: Join and Leave change the lists walked before.
void PhysicsWorld::Detail::Rebuild(State& s) {
    for (Collider* c : s.rebuild) {
        Leave(*c);
        Join(*c);
    }
    s.rebuild.clear();
}

void PhysicsWorld::Detail::SyncIn(State& s, float dt) {
    s.rebuild.clear();
    for (Collider* c : s.alone) PlaceAlone(s, *c);
    for (Rigidbody* rb : s.bodies) {
        PlaceBody(s, *rb, false);
        Damp(*rb, dt);
    }
    Rebuild(s);
    s.freshColliders.clear();
    s.freshBodies.clear();
}

// What joined since the last step is usually placed right after it was
// made: the queries see it there at once.
void PhysicsWorld::Detail::Settle(State& s) {
    if (s.freshColliders.empty() && s.freshBodies.empty()) return;
    s.rebuild.clear();
    for (Collider* c : s.freshColliders) {
        if (c->joined_ == Collider::Joined::Alone) {
            PlaceAlone(s, *c);
        } else if (c->joined_ == Collider::Joined::InBody) {
            PlaceBody(s, *c->body_, false);
        }
    }
    for (Rigidbody* rb : s.freshBodies) PlaceBody(s, *rb, true);
    Rebuild(s);
}

void PhysicsWorld::Detail::WriteBack(State& s) {
    for (Rigidbody* rb : s.bodies) {
        const btRigidBody& body = *rb->body_;
        if (rb->isKinematic_ || !body.isActive()) continue;
        Transform& t = rb->transform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
    }
}

}  // namespace engine
