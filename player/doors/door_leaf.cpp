/*
 * Cuts off whatever sequence a leaf is running, so that a derived leaf can then start its own move
 * or set a pose.
 */
#include "player/doors/door_leaf.hpp"

namespace Ondravex::PlayerController::Doors {

DoorLeaf::DoorLeaf(const DoorLeaf& other)
    : Behaviour(other), OpenDuration(other.OpenDuration), OpenAnimation(other.OpenAnimation) {}

void DoorLeaf::Open() {
    sequencePlayer.Stop();
}

void DoorLeaf::Close() {
    sequencePlayer.Stop();
}

void DoorLeaf::OnDestroy() {
    sequencePlayer.Stop();
}

}  // namespace Ondravex::PlayerController::Doors
