/*
 * Blends two camera states, pose and lens alike, by one shared weight.
 */
#include "engine/camera/camera_state.hpp"

#include "engine/math/mathf.hpp"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    // The unclamped blends below would overshoot outside 0..1. At t = 0.25, view angles of 60 and
    // 40 give 55.
    t = Mathf::Clamp01(t);
    return CameraState{
        .position = Vector3::LerpUnclamped(a.position, b.position, t),
        .rotation = Quaternion::SlerpUnclamped(a.rotation, b.rotation, t),
        .lens =
            LensSettings{
                .FieldOfView = Mathf::LerpUnclamped(a.lens.FieldOfView, b.lens.FieldOfView, t),
                .NearClipPlane =
                    Mathf::LerpUnclamped(a.lens.NearClipPlane, b.lens.NearClipPlane, t),
                .FarClipPlane = Mathf::LerpUnclamped(a.lens.FarClipPlane, b.lens.FarClipPlane, t),
            },
    };
}

}  // namespace engine
