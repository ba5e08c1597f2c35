/*
 * Adds and removes the editor views of an actor.
 */
#include "dialogue/actor.hpp"

#include <algorithm>

namespace Ondravex::Dialogue {

Actor::NodeView& Actor::CreateNode() {
    return Nodes.emplace_back(NodeView{.actor = this, .guid = {}, .position = {}});
}

void Actor::DeleteNode(const NodeView& view) {
    // Compares addresses, so another view with an equal guid stays.
    std::erase_if(Nodes, [&](const NodeView& node) { return &node == &view; });
}

}  // namespace Ondravex::Dialogue
