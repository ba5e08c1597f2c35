#pragma once
// What a virtual camera shows in one frame, and what the brain hands to the
// real camera: a pose and a lens. Blending two states is how the brain moves
// from one virtual camera to the next.

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine {

// The defaults are the camera's own, so a virtual camera left as made does
// not change the view it takes over.
struct LensSettings {
    // The vertical view angle in degrees.
    float FieldOfView = 60;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
};

struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    // t = 0 is a, t = 1 is b; positions and lens values blend in a straight
    // line, rotations along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
