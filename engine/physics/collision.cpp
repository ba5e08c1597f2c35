/*
 * Resolves the stored Ref afresh on each call and tests it before use, so a collider destroyed
 * between two calls in one callback reads as null the second time.
 */
#include "engine/physics/collision.hpp"

#include "engine/object/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace engine {

GameObject* Collision::gameObject() const {
    Collider* other = collider.Get();
    return other != nullptr ? &other->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* other = collider.Get();
    return other != nullptr ? &other->transform() : nullptr;
}

Rigidbody* Collision::rigidbody() const {
    Collider* other = collider.Get();
    return other != nullptr ? other->attachedRigidbody() : nullptr;
}

}  // namespace engine
