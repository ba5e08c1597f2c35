/*
 * Each placement moves a remembered target position part of the way to the real one and builds the
 * camera position from it, while the rotation copies the target's undamped. That remembered
 * position carries over between calls, so the first call or a restart snaps it.
 */
#include "engine/camera/third_person_follow.hpp"

#include <cmath>

#include "engine/math/mathf.hpp"
#include "engine/object/transform.hpp"

namespace engine {

namespace {

// The share of the remaining gap closed in one step: after `damping` seconds
// 99 % of a gap is closed, whatever the frame rate.
float Closed(float damping, float deltaTime) {
    if (!(damping > 0)) return 1;
    if (!(deltaTime > 0)) return 0;
    constexpr float kLogOfHundred = 4.60517019f;
    // With damping 1, two steps of 0.5 close 90 % each and leave 0.1 * 0.1, or 1 %, just as one
    // step of 1 does.
    return 1 - std::exp(-kLogOfHundred * deltaTime / damping);
}

}  // namespace

ThirdPersonFollow::ThirdPersonFollow(const ThirdPersonFollow& other)
    : CameraBody(other),
      ShoulderOffset(other.ShoulderOffset),
      CameraDistance(other.CameraDistance),
      CameraSide(other.CameraSide),
      Damping(other.Damping) {}

void ThirdPersonFollow::Place(const Transform& target, CameraState& state, float deltaTime,
                              bool restart) {
    const Quaternion rotation = target.rotation();
    const Quaternion heading = HeadingOf(rotation);
    const Vector3 wanted = target.position();
    if (restart || !tracking_) {
        tracked_ = wanted;
        tracking_ = true;
    } else {
        // Turned into the heading's axes so that x, y and z match Damping's, then turned back
        // below.
        const Vector3 gap = Quaternion::Inverse(heading) * (wanted - tracked_);
        const Vector3 closed{gap.x * Closed(Damping.x, deltaTime),
                             gap.y * Closed(Damping.y, deltaTime),
                             gap.z * Closed(Damping.z, deltaTime)};
        tracked_ += heading * closed;
    }
    Vector3 shoulder = ShoulderOffset;
    shoulder.x = Mathf::Lerp(-ShoulderOffset.x, ShoulderOffset.x, CameraSide);
    state.position = tracked_ + heading * shoulder + rotation * Vector3{0, 0, -CameraDistance};
    state.rotation = rotation;
}

}  // namespace engine
