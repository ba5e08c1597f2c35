#pragma once
// The decorators of a line: a chain, from the line's DecorateFlow along each
// decorator's NextFlow, that says how the speakers animate (Animate) and
// whom they turn to (Rotate) while the line is shown.

#include <vector>

#include "dialogue/actor.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "dialogue/dialogue_types.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Animate : public DecoratorFlow {
public:
    void SetFlow(DecoratorFlow* next) { NextFlow = next; }
    void ClearFlow() { NextFlow = nullptr; }

    engine::Ref<DecoratorFlow> NextFlow;
    // What the line's speaker plays.
    AnimationType Type = AnimationType::Idle;
    engine::Vector2 position;
};

class Rotate : public DecoratorFlow {
public:
    struct ActorConnection {
        void Connect(const Actor::NodeView& view);
        void ClearConnection();

        engine::Ref<::Ondravex::Dialogue::Actor> Actor;
        std::string connectionGuid;
    };

    void SetFlow(DecoratorFlow* next) { NextFlow = next; }
    void ClearFlow() { NextFlow = nullptr; }

    engine::Ref<DecoratorFlow> NextFlow;
    // The actors that turn; a new Rotate holds one empty entry.
    std::vector<ActorConnection> RotatingActors = std::vector<ActorConnection>(1);
    // The actor they turn towards.
    ActorConnection TargetRotationActor;
    engine::Vector2 position;
};

// The decorator after this one in its chain, or none.
DecoratorFlow* NextDecorator(const DecoratorFlow& decorator);

}  // namespace Ondravex::Dialogue
