/*
 * Recomputes the position from the target at each call and keeps no state, so nothing lags behind.
 */
#include "engine/camera/transposer.hpp"

#include "engine/object/transform.hpp"

namespace engine {

void Transposer::Place(const Transform& target, CameraState& state, float /*deltaTime*/,
                       bool /*restart*/) {
    state.position = target.position() + HeadingOf(target.rotation()) * FollowOffset;
}

}  // namespace engine
