/*
 * Adds and removes a variable's node views; a new view may move the vector, which invalidates
 * references handed out earlier.
 */
#include "dialogue/variable.hpp"

#include <algorithm>

namespace Ondravex::Dialogue {

Variable::NodeView& Variable::CreateNode() {
    return Nodes.emplace_back(NodeView{.variable = this, .guid = {}, .position = {}});
}

void Variable::DeleteNode(const NodeView& view) {
    // Matches by address, so the view must be the stored one; a copy removes nothing.
    std::erase_if(Nodes, [&](const NodeView& node) { return &node == &view; });
}

}  // namespace Ondravex::Dialogue
