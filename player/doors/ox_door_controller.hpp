#pragma once
// The ready-made door and leaf scenes place; they add nothing.

#include "player/doors/door_controller.hpp"
#include "player/doors/simple_door_leaf.hpp"

namespace Ondravex::PlayerController::Doors {

class OXDoorController : public DoorController {};
class OXSimpleDoorLeaf : public SimpleDoorLeaf {};

}  // namespace Ondravex::PlayerController::Doors
