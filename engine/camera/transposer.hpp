#pragma once
// A virtual camera body that keeps the camera at a fixed offset from its
// follow target. The offset is taken in the target's heading, so the camera
// swings round with the target as it turns but stays level when it pitches or
// rolls. It leaves the rotation alone: the camera keeps its own, unless it
// has a look-at target.

#include "engine/camera/camera_body.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

class Transposer final : public CameraBody {
public:
    Vector3 FollowOffset{0, 0, -10};

    void Place(const Transform& target, CameraState& state, float deltaTime, bool restart) override;
};

}  // namespace engine
