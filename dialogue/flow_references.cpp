/*
 * Turns pointers to a conversation's nodes, actors and variables into plain numbers and back. Set
 * searches the conversation's list for the pointer and keeps its position; Get reads the same list
 * at that position. Both sides must use the same conversation with its lists in the same order,
 * because a position says nothing about which object stood there when it was stored.
 */
#include "dialogue/flow_references.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "dialogue/conversation.hpp"

namespace Ondravex::Dialogue {

namespace {

// Compares addresses, not contents. Node may be a base class of T, as in the flow references, so
// the base pointer is compared with each entry directly. The third entry gives 2; a node that is
// not found gives -1.
template <class T, class Node>
int32_t IndexIn(const std::vector<std::unique_ptr<T>>& list, const Node* node) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<T>& entry) {
        return entry.get() == node;
    });
    return it != list.end() ? static_cast<int32_t>(it - list.begin()) : -1;
}

template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int32_t index) {
    // In a list of three, 2 gives the last entry while 3 and -1 give null. The sign is tested
    // before the cast, which would turn a negative index into a huge unsigned one.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void DialogueFlowReference::Set(const DialogueFlow* node, const Conversation& conversation) {
    // Clearing first keeps an old kind and index from surviving when the node is null or matches
    // no branch, since dynamic_cast of null is null.
    Clear();
    if (dynamic_cast<const Dialogue*>(node) != nullptr) {
        TypeIdx = 0;
        ReferenceIdx = IndexIn(conversation.Dialogues, node);
    } else if (dynamic_cast<const Action*>(node) != nullptr) {
        TypeIdx = 1;
        ReferenceIdx = IndexIn(conversation.Actions, node);
    } else if (dynamic_cast<const Condition*>(node) != nullptr) {
        TypeIdx = 2;
        ReferenceIdx = IndexIn(conversation.Conditions, node);
    } else if (dynamic_cast<const Checkpoint*>(node) != nullptr) {
        TypeIdx = 3;
        ReferenceIdx = IndexIn(conversation.Checkpoints, node);
    } else if (dynamic_cast<const SaveCheckpoint*>(node) != nullptr) {
        TypeIdx = 4;
        ReferenceIdx = IndexIn(conversation.SaveCheckpoints, node);
    }
}

DialogueFlow* DialogueFlowReference::Get(const Conversation& conversation) const {
    // These numbers must stay in step with the ones Set assigns, or an index would be looked up in
    // the wrong list.
    switch (TypeIdx) {
        case 0:
            return At(conversation.Dialogues, ReferenceIdx);
        case 1:
            return At(conversation.Actions, ReferenceIdx);
        case 2:
            return At(conversation.Conditions, ReferenceIdx);
        case 3:
            return At(conversation.Checkpoints, ReferenceIdx);
        case 4:
            return At(conversation.SaveCheckpoints, ReferenceIdx);
        default:
            return nullptr;
    }
}

void DecoratorFlowReference::Set(const DecoratorFlow* node, const Conversation& conversation) {
    Clear();
    if (dynamic_cast<const Animate*>(node) != nullptr) {
        TypeIdx = 0;
        ReferenceIdx = IndexIn(conversation.Animates, node);
    } else if (dynamic_cast<const Rotate*>(node) != nullptr) {
        TypeIdx = 1;
        ReferenceIdx = IndexIn(conversation.Rotates, node);
    }
}

DecoratorFlow* DecoratorFlowReference::Get(const Conversation& conversation) const {
    switch (TypeIdx) {
        case 0:
            return At(conversation.Animates, ReferenceIdx);
        case 1:
            return At(conversation.Rotates, ReferenceIdx);
        default:
            return nullptr;
    }
}

void ActorReference::Set(const Actor* actor, const Conversation& conversation) {
    // No Clear is needed here: the index is overwritten on each call, with -1 for an actor that is
    // not in the list.
    ReferenceIdx = IndexIn(conversation.Actors, actor);
}

Actor* ActorReference::Get(const Conversation& conversation) const {
    return At(conversation.Actors, ReferenceIdx);
}

void VariableReference::Set(const Variable* variable, const Conversation& conversation) {
    ReferenceIdx = IndexIn(conversation.Variables, variable);
}

Variable* VariableReference::Get(const Conversation& conversation) const {
    return At(conversation.Variables, ReferenceIdx);
}

}  // namespace Ondravex::Dialogue
