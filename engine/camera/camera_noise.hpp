#pragma once
// The shake stage of a virtual camera: it sits beside the VirtualCamera on
// its object and moves and turns the view by its profile, scaled by the
// amplitude gain, running through the profile at the frequency gain. A gain
// of 0 holds the view still (amplitude) or holds the shake where it is
// (frequency). The shake does not move the virtual camera's own transform.

#include "engine/camera/camera_state.hpp"
#include "engine/camera/noise_profile.hpp"
#include "engine/object/component.hpp"

namespace engine {

class CameraNoise final : public Component {
public:
    CameraNoise() = default;
    // A copy has the original's settings and starts its shake from the beginning.
    CameraNoise(const CameraNoise& other);

    NoiseProfile Profile = NoiseProfile::Handheld();
    float AmplitudeGain = 1;
    float FrequencyGain = 1;

    // The virtual camera, once a frame: moves the shake on and applies it.
    void Apply(CameraState& state, float deltaTime);

private:
    double time_ = 0;
};

}  // namespace engine
