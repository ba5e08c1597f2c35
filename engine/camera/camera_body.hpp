#pragma once
// The part of a virtual camera that places it relative to its follow target.
// One sits beside the VirtualCamera on its object; without one the camera
// takes the follow target's position and rotation (a first-person view).

#include "engine/camera/camera_state.hpp"
#include "engine/object/component.hpp"

namespace engine {

class Transform;

class CameraBody : public Component {
public:
    // Moves the state's pose for this frame. `restart` is true when the camera
    // was not placed last frame (it just went live): smoothing starts afresh.
    virtual void Place(const Transform& target, CameraState& state, float deltaTime,
                       bool restart) = 0;

protected:
    CameraBody() = default;
    CameraBody(const CameraBody& other) = default;

    // The target's heading: its turn about the world's up axis alone, so that
    // an offset taken in it keeps level however the target pitches or rolls.
    static Quaternion HeadingOf(Quaternion rotation);
};

}  // namespace engine
