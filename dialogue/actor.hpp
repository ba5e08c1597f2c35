#pragma once
// A participant of a conversation. The name "PLAYER" stands for the player;
// any other name is the key of a scene villager and of the actor-name look-up.
// The editor may draw an actor several times: each drawing is a NodeView, and
// links to the actor remember which view they were drawn from.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Actor : public engine::Object {
public:
    struct NodeView {
        engine::Ref<Actor> actor;  // back reference
        std::string guid;
        engine::Vector2 position;
    };

    static constexpr std::string_view kPlayer = "PLAYER";

    Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    std::string_view ObjectName() const override { return Name; }

    // Appends a view of this actor; the reference holds until Nodes changes.
    NodeView& CreateNode();
    // Removes that very view; a view of another list changes nothing.
    void DeleteNode(const NodeView& view);

    std::string Name;
    std::vector<NodeView> Nodes;
};

}  // namespace Ondravex::Dialogue
