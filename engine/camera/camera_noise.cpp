/*
 * Adds a profile's shake to a camera state, read at a clock that each call moves on.
 */
#include "engine/camera/camera_noise.hpp"

namespace engine {

CameraNoise::CameraNoise(const CameraNoise& other)
    : Component(other),
      Profile(other.Profile),
      AmplitudeGain(other.AmplitudeGain),
      FrequencyGain(other.FrequencyGain) {}

void CameraNoise::Apply(CameraState& state, float deltaTime) {
    time_ += static_cast<double>(deltaTime) * FrequencyGain;
    // The clock has already moved, so silent frames still count.
    if (AmplitudeGain == 0) return;
    const Vector3 move = Profile.PositionAt(time_) * AmplitudeGain;
    const Vector3 turn = Profile.RotationAt(time_) * AmplitudeGain;
    // Uses the rotation before the shake turns it, so this must come first.
    state.position += state.rotation * move;
    state.rotation = state.rotation * Quaternion::Euler(turn);
}

}  // namespace engine
