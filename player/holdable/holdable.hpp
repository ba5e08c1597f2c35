#pragma once
// The records of the hold protocol: what an item shows in the hands and how
// (Holdable), the hand-target templates the hold controller switches on
// (HoldableIKTemplate), and the marker of anything that occupies a hand.

#include <memory>
#include <string>

#include "engine/math/vector3.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Holdable {

enum class HoldableHandUse { Left = 0, Right = 1, Both = 2 };

enum class HandUsePermission { Default = 0, ReplaceIfMine = 1, ForceUseAll = 2 };

struct Holdable {
    // The visual copied into the hand anchor.
    engine::Ref<engine::GameObject> Item;
    HoldableHandUse HandUse = HoldableHandUse::Right;
    // The hand-pose state cross-faded to on the hand's animator layer.
    std::string HandAnimName = "HoldMedium";
    // The id of a HoldableIKTemplate; empty for none.
    std::string IK_ID;
};

// Holdables are compared by identity (which one is held), so they are shared.
using HoldablePtr = std::shared_ptr<Holdable>;

struct HoldableIK {
    bool Active = false;
    // Local position and Euler angles of the hand target, local position of the elbow hint.
    engine::Vector3 Position;
    engine::Vector3 Rotation;
    engine::Vector3 Pole;
};

struct HoldableIKPOV {
    HoldableIK LeftHand;
    HoldableIK RightHand;
};

struct HoldableIKTemplate {
    std::string ID;
    HoldableIKPOV FirstPerson;
    HoldableIKPOV ThirdPerson;
};

// Marks what occupies a hand. Implemented by engine components only: a hand
// keeps its user by Ref, so a user that dies leaves the hand free.
class IPlayerHandUser {
public:
    virtual ~IPlayerHandUser() = default;

protected:
    IPlayerHandUser() = default;
    IPlayerHandUser(const IPlayerHandUser&) = default;
    IPlayerHandUser& operator=(const IPlayerHandUser&) = default;
};

}  // namespace Ondravex::Holdable
