#include "engine/camera/camera_body.hpp"

namespace engine {

Quaternion CameraBody::HeadingOf(Quaternion rotation) {
    const Vector3 forward = rotation * Vector3::forward;
    Vector3 flat{forward.x, 0, forward.z};
    if (flat.SqrMagnitude() < 1e-8f) {
        // Looking straight down, the top of the view points ahead; straight up, behind.
        const Vector3 up = rotation * Vector3::up;
        const float side = forward.y < 0 ? 1.0f : -1.0f;
        flat = Vector3{up.x, 0, up.z} * side;
    }
    return Quaternion::LookRotation(flat, Vector3::up);
}

}  // namespace engine
