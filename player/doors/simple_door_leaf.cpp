/*
 * Moves a leaf's transform to its opened or closed pose, eased through MoveTo or at once through
 * SetPose. Both routes first call the base method to stop the running sequence, which would
 * otherwise keep writing over the new pose.
 */
#include "player/doors/simple_door_leaf.hpp"

#include "core/sequence.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/transform.hpp"

namespace Ondravex::PlayerController::Doors {

void SimpleDoorLeaf::Open() {
    DoorLeaf::Open();
    MoveTo(OpenedPosition);
}

void SimpleDoorLeaf::Close() {
    DoorLeaf::Close();
    MoveTo(ClosedPosition);
}

void SimpleDoorLeaf::ForceOpen() {
    DoorLeaf::Open();
    SetPose(OpenedPosition);
}

void SimpleDoorLeaf::ForceClose() {
    DoorLeaf::Close();
    SetPose(ClosedPosition);
}

void SimpleDoorLeaf::MoveTo(const DoorStatePosition& target) {
    const engine::Vector3 startPosition = transform().localPosition();
    const engine::Quaternion startRotation = transform().localRotation();
    const engine::Vector3 targetPosition = target.Position;
    const engine::Quaternion targetRotation = engine::Quaternion::Euler(target.Rotation);
    // Starting from the present pose lets a door reversed halfway turn back without a jump. With a
    // start of 0, a target of 2 and t at 1.1, the leaf stands at 2.2 before it settles.
    sequencePlayer = Sequence::Start(*this, OpenDuration, OpenAnimation, [=, this](float t) {
        if (Move)
            transform().SetLocalPosition(startPosition + (targetPosition - startPosition) * t);
        if (Rotate)
            transform().SetLocalRotation(
                engine::Quaternion::LerpUnclamped(startRotation, targetRotation, t));
    });
}

void SimpleDoorLeaf::SetPose(const DoorStatePosition& pose) {
    if (Move) transform().SetLocalPosition(pose.Position);
    if (Rotate) transform().SetLocalEulerAngles(pose.Rotation);
}

}  // namespace Ondravex::PlayerController::Doors
