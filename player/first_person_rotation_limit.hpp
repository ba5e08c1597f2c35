#pragma once
// A first-person look limit: a cone of yaw around a horizontal direction and
// a window of pitch. The fishing rod sets one while its line is out and puts
// the one it found back when it is reeled in.

#include "engine/math/vector3.hpp"

namespace Ondravex::PlayerController::FirstPerson {

struct FirstPersonRotationLimit {
    bool LimitYaw = false;
    // The horizontal reference direction of the yaw cone.
    engine::Vector3 YawDirection;
    // Degrees either side of YawDirection.
    float YawAngle = 0;
    bool LimitPitch = false;
    float PitchAngleMin = 0;
    float PitchAngleMax = 0;

    FirstPersonRotationLimit GetSnapshot() const { return *this; }
};

}  // namespace Ondravex::PlayerController::FirstPerson
