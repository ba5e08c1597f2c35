#pragma once
// The hand anchors of one point-of-view body.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "player/holdable/holder_base.hpp"

namespace Ondravex::Holdable {

class PlayerHolderInfo : public engine::Behaviour {
public:
    engine::Ref<HolderBase> RightHand;
    engine::Ref<HolderBase> LeftHand;
    engine::Ref<HolderBase> DoubleHand;

    // The anchor that holds things of this hand use; none when it is missing.
    HolderBase* AnchorFor(HoldableHandUse use) const {
        switch (use) {
            case HoldableHandUse::Both:
                return DoubleHand.Get();
            case HoldableHandUse::Right:
                return RightHand.Get();
            case HoldableHandUse::Left:
                return LeftHand.Get();
        }
        return nullptr;
    }
};

class OXPlayerHolderInfo : public PlayerHolderInfo {};

}  // namespace Ondravex::Holdable
