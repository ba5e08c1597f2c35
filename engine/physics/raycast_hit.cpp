/*
 * Looks the collider up through its reference on each call, so the answers turn null once that
 * yields nothing. The object comes from the collider itself, while the transform prefers the
 * attached body's.
 */
#include "engine/physics/raycast_hit.hpp"

#include "engine/object/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    Collider* hit = collider.Get();
    return hit != nullptr ? &hit->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* hit = collider.Get();
    if (hit == nullptr) return nullptr;
    Rigidbody* body = hit->attachedRigidbody();
    return body != nullptr ? &body->transform() : &hit->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* hit = collider.Get();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

}  // namespace engine
