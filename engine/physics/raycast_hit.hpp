#pragma once
// One hit of a ray, sphere or box cast.

#include "engine/math/vector3.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    // Where the ray meets the surface, or the cast shape first touches it.
    Vector3 point;
    // The surface normal there, facing the query.
    Vector3 normal;
    // Along the query's direction from its origin.
    float distance = 0.0f;
    Ref<Collider> collider;

    // The collider's object; null once it is gone.
    GameObject* gameObject() const;
    // The transform of the body the collider moves with, else the collider's own.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
