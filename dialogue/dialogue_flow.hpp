#pragma once
// The two kinds of graph node. Flow nodes (Dialogue, Action, Condition,
// Checkpoint, SaveCheckpoint) form the path a conversation takes; decorators
// (Animate, Rotate) hang as a chain off one line of text. Neither base has
// operations of its own: tell the kinds apart by their concrete type
// (dynamic_cast).
//
// Every node, actor and variable is owned by its Conversation. Links between
// them are Refs: a missing link is an unset Ref, and every link reads none
// once the conversation is gone.

#include <string>
#include <string_view>

#include "engine/object/object.hpp"

namespace Ondravex::Dialogue {

class DialogueFlow : public engine::Object {
public:
    DialogueFlow(const DialogueFlow&) = delete;
    DialogueFlow& operator=(const DialogueFlow&) = delete;

    std::string_view ObjectName() const override { return guid; }

    // The node's identity in the editor graph, and how content links to it.
    std::string guid;

protected:
    DialogueFlow() = default;
};

class DecoratorFlow : public engine::Object {
public:
    DecoratorFlow(const DecoratorFlow&) = delete;
    DecoratorFlow& operator=(const DecoratorFlow&) = delete;

    std::string_view ObjectName() const override { return guid; }

    std::string guid;

protected:
    DecoratorFlow() = default;
};

}  // namespace Ondravex::Dialogue
