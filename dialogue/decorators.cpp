/*
 * Ties Rotate entries to the actor behind an editor view and steps along a decorator chain
 * whatever the node's concrete kind.
 */
#include "dialogue/decorators.hpp"

namespace Ondravex::Dialogue {

void Rotate::ActorConnection::Connect(const Actor::NodeView& view) {
    Actor = view.actor;
    connectionGuid = view.guid;
}

void Rotate::ActorConnection::ClearConnection() {
    Actor = nullptr;
    connectionGuid.clear();
}

DecoratorFlow* NextDecorator(const DecoratorFlow& decorator) {
    // Each kind declares its own NextFlow, so the cast must come first.
    if (const auto* animate = dynamic_cast<const Animate*>(&decorator))
        return animate->NextFlow.Get();
    if (const auto* rotate = dynamic_cast<const Rotate*>(&decorator)) return rotate->NextFlow.Get();
    return nullptr;
}

}  // namespace Ondravex::Dialogue
