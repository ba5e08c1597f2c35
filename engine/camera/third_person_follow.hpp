#pragma once
// A virtual camera body for an over-the-shoulder view: the camera hangs
// behind its follow target, beside its shoulder, and looks where the target
// looks. From the target the rig goes out to the shoulder (ShoulderOffset in
// the target's heading, its x mirrored by CameraSide), then back along the
// target's forward by CameraDistance. Damping lets the rig lag behind a
// moving target, per axis of the target's heading; zero keeps it rigid.

#include "engine/camera/camera_body.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class ThirdPersonFollow final : public CameraBody {
public:
    ThirdPersonFollow() = default;
    // A copy has the original's settings and starts its smoothing afresh.
    ThirdPersonFollow(const ThirdPersonFollow& other);

    Vector3 ShoulderOffset{0.5f, 0, 0};
    float CameraDistance = 2;
    // 0 puts the shoulder on the target's left, 1 on its right, 0.5 behind it.
    float CameraSide = 1;
    // Seconds the rig takes to close nearly all of a gap to its target
    // (sideways, up, ahead).
    Vector3 Damping;

    void Place(const Transform& target, CameraState& state, float deltaTime, bool restart) override;

private:
    // Where the rig believes the target is, after damping.
    Vector3 tracked_;
    bool tracking_ = false;
};

}  // namespace engine
