#pragma once
// What a behaviour hears in OnCollisionEnter / Stay / Exit: the other
// collider and the points where the two touch. Valid for the call only; the
// Refs read as null once their collider is gone (a callback before may have
// destroyed it).

#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    // Halfway between the two surfaces.
    Vector3 point;
    // Points from the other collider towards this one: the way this one is pushed.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    // The other collider.
    Ref<Collider> collider;
    // Empty on exit, when the shapes no longer touch.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts.at(static_cast<std::size_t>(index));
    }
    // The other collider's object and transform, and its body; null once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
