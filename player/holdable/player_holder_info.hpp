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
};

class OXPlayerHolderInfo : public PlayerHolderInfo {};

}  // namespace Ondravex::Holdable
