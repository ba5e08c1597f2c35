#pragma once
// A virtual camera: one way of looking at the scene that the brain on the
// main camera can take up. It works out a pose and a lens each frame:
//   - its body (a CameraBody beside it: ThirdPersonFollow, Transposer) places
//     it relative to its Follow target; with no body it takes the Follow
//     target's position and rotation; with no Follow target it stays where
//     its own transform is;
//   - with a LookAt target it then turns to face it;
//   - a CameraNoise beside it shakes the result.
// The pose before the shake is written back to its own transform, so a
// camera whose target is gone stays where it last was.
//
// The live virtual camera is the enabled one (on an active object) with the
// highest Priority; among equals, the one enabled last. Enabling and
// disabling is how the game switches views. Disabling or destroying one, by
// whatever path, takes it off the list in the same step; a brain blending
// away from it holds the last state it showed.

#include <cstdint>

#include "engine/camera/camera_state.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Transform;

class VirtualCamera final : public Behaviour {
public:
    VirtualCamera() = default;
    // A copy has the original's settings; it is listed once it is enabled.
    VirtualCamera(const VirtualCamera& other);
    ~VirtualCamera() override;

    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    LensSettings Lens;

    // Null when no virtual camera is enabled.
    static VirtualCamera* Live();

    // What it showed when it was last worked out.
    const CameraState& State() const { return state_; }

    // The brain: works the state out for this frame. It is worked out once a
    // frame, however many brains ask.
    const CameraState& UpdateState(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    CameraState state_;
    // The frame of the last UpdateState; -1 once it is enabled again.
    int64_t updatedFrame_ = -1;
};

}  // namespace engine
