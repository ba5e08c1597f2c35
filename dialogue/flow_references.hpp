#pragma once
// Names for a node by its place in a conversation rather than by reference:
// the kind (TypeIdx) and the index into the conversation's list of that kind
// (ReferenceIdx), -1 for none. The runner does not use them.

#include <cstdint>

namespace Ondravex::Dialogue {

class Actor;
class Conversation;
class DecoratorFlow;
class DialogueFlow;
class Variable;

// TypeIdx: 0 Dialogue, 1 Action, 2 Condition, 3 Checkpoint, 4 SaveCheckpoint.
struct DialogueFlowReference {
    // A node the conversation does not list keeps -1 as its index (and as its
    // kind when it is of no listed kind).
    void Set(const DialogueFlow* node, const Conversation& conversation);
    // None for -1, for a kind outside the list and for an index out of range.
    DialogueFlow* Get(const Conversation& conversation) const;
    void Clear() { ReferenceIdx = TypeIdx = -1; }

    int32_t ReferenceIdx = -1;
    int32_t TypeIdx = -1;
};

// TypeIdx: 0 Animate, 1 Rotate.
struct DecoratorFlowReference {
    void Set(const DecoratorFlow* node, const Conversation& conversation);
    DecoratorFlow* Get(const Conversation& conversation) const;
    void Clear() { ReferenceIdx = TypeIdx = -1; }

    int32_t ReferenceIdx = -1;
    int32_t TypeIdx = -1;
};

struct ActorReference {
    void Set(const Actor* actor, const Conversation& conversation);
    Actor* Get(const Conversation& conversation) const;
    void Clear() { ReferenceIdx = -1; }

    int32_t ReferenceIdx = -1;
};

struct VariableReference {
    void Set(const Variable* variable, const Conversation& conversation);
    Variable* Get(const Conversation& conversation) const;
    void Clear() { ReferenceIdx = -1; }

    int32_t ReferenceIdx = -1;
};

}  // namespace Ondravex::Dialogue
