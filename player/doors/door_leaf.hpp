#pragma once
// One moving part of a door. The door tells each of its leaves to open or
// close; a leaf eases itself there with a sequence of its own. The base only
// stops a running sequence, so a new move always takes over from the last;
// destroying a leaf stops it too.

#include "core/easing.hpp"
#include "core/sequence_player.hpp"
#include "engine/object/behaviour.hpp"

namespace Ondravex::PlayerController::Doors {

class DoorLeaf : public engine::Behaviour {
public:
    DoorLeaf() = default;
    // A copy starts with no move running.
    DoorLeaf(const DoorLeaf& other);
    ~DoorLeaf() override = default;

    float OpenDuration = 1.5f;
    Easing OpenAnimation = Easing::ElasticOut;

    virtual void Open();
    virtual void Close();
    void OnDestroy() override;

protected:
    Ondravex::SequencePlayer sequencePlayer;
};

}  // namespace Ondravex::PlayerController::Doors
