#pragma once
// What both world test scenes stand on: the sound library, the daylight, a
// flat ground of the given half width with its top at height 0, the player rig at the pose,
// and a UI root with the on-screen controls and the interaction hub.

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace Ondravex::PlayerController {
class Player;
}

namespace Gorlanveil::WorldTest {

Ondravex::PlayerController::Player* BuildYard(float halfWidth, engine::Vector3 spawn,
                                              engine::Quaternion facing);

}  // namespace Gorlanveil::WorldTest
