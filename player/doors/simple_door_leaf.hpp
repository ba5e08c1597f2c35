#pragma once
// A leaf that slides and/or swings between two authored local poses. The
// blends are unclamped, so an overshooting easing (the default ElasticOut)
// swings the leaf past its end pose and back.

#include "engine/math/vector3.hpp"
#include "player/doors/door_leaf.hpp"

namespace Ondravex::PlayerController::Doors {

struct DoorStatePosition {
    // Local position, and local Euler angles in degrees.
    engine::Vector3 Position;
    engine::Vector3 Rotation;
};

class SimpleDoorLeaf : public DoorLeaf {
public:
    SimpleDoorLeaf() = default;
    SimpleDoorLeaf(const SimpleDoorLeaf& other) = default;
    ~SimpleDoorLeaf() override = default;

    DoorStatePosition OpenedPosition;
    DoorStatePosition ClosedPosition;
    bool Move = false;
    bool Rotate = false;

    void Open() override;
    void Close() override;
    // Set the pose at once, without easing.
    void ForceOpen();
    void ForceClose();

private:
    void MoveTo(const DoorStatePosition& target);
    void SetPose(const DoorStatePosition& pose);
};

}  // namespace Ondravex::PlayerController::Doors
