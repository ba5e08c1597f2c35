#pragma once
// Base of every collider: a shape on its object that the simulation collides
// with and that the queries hit. A collider on an object (or below one) that
// carries a Rigidbody moves with that body; one without a body is static.
//
// Lifetime: a collider is in the world while it is enabled on an active
// object, and leaves it inside its disable or destroy callback, whatever ends
// it (deferred or immediate destroy, deactivation, scene unload, the test
// reset); its shape and Bullet object are owned here and go with it. Changing
// a shape field or isTrigger takes effect at once. The world reads where the
// object is at every physics step, and before a query for a collider that
// joined since the last step; otherwise a collider whose object moved is seen
// there by the queries from the next step on.
//
// Contact callbacks: the OnTrigger* and OnCollision* hooks of Behaviour are
// called after each physics step on every behaviour (enabled or not) of the
// collider's object, and of its rigid body's object when that is another one.
// A pair ends with an exit, at the next step, to each side still active: also
// when the other collider was disabled or its object deactivated. A destroyed
// collider ends its pairs without a word. Order and safety: contact_tracker.hpp.

#include <cstdint>
#include <memory>

#include "engine/math/bounds.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and is passed through.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world-space box around the shape where the object stands now.
    virtual Bounds bounds() const = 0;
    // The point of the shape nearest to the given one; the point itself when
    // it lies inside (a mesh gives the nearest point of its surface).
    virtual Vector3 ClosestPoint(Vector3 position) const = 0;

    // The body this collider moves with: the nearest Rigidbody on its object
    // or above it. Null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    // Applies a change to a field that shapes the collider: the collider
    // leaves the world first and comes back built anew.
    template <class Change>
    void Reshape(Change&& change) {
        const bool joined = LeaveForChange();
        change();
        if (joined) ReturnAfterChange();
    }

    // Where the shape sits: the object's pose with the centre offset applied,
    // and the scale the shape is built for.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    virtual Placement PlacementNow() const;
    virtual Vector3 LocalCenter() const = 0;
    // The Bullet shape for the given world scale, centred on the origin; null
    // when there is nothing to collide with (a mesh collider without a mesh).
    // A shape for a body may differ from a static one (mesh colliders).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, bool forBody) const = 0;

private:
    friend class PhysicsWorld;
    bool LeaveForChange();
    void ReturnAfterChange();

    friend class CharacterController;

    enum class Joined : std::uint8_t { No, Alone, InBody };

    bool isTrigger_ = false;
    // A character controller: moves itself and never rides a body.
    bool character_ = false;
    // Creation order: the deterministic tie-break of hits and contacts.
    std::uint64_t serial_ = 0;

    // Run-time state, never copied.
    Joined joined_ = Joined::No;
    Rigidbody* body_ = nullptr;  // valid while joined; the body clears it when it leaves
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // only when alone
    std::size_t registryIndex_ = 0;
    Placement placed_{};
};

}  // namespace engine
