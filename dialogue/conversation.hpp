#pragma once
// An authored conversation: the node graph the dialogue runner walks. It owns
// every node, actor and variable it lists; links between them are Refs (see
// dialogue_flow.hpp). Its asset name is the first part of every dialogue text
// and choice key in the string table "Dialogues". Conversations load from the
// content folder's conversations/ (ConversationContent).

#include <memory>
#include <vector>

#include "dialogue/action.hpp"
#include "dialogue/actor.hpp"
#include "dialogue/checkpoint.hpp"
#include "dialogue/condition.hpp"
#include "dialogue/decorators.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/variable.hpp"
#include "engine/assets/asset.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Conversation : public engine::Asset {
public:
    static constexpr const char* kDefaultName = "New Conversation";

    Conversation() : engine::Asset(kDefaultName) {}
    explicit Conversation(std::string assetName) : engine::Asset(std::move(assetName)) {}
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // Where a show starts when it names no checkpoint.
    engine::Ref<Dialogue> EntryDialogue;
    std::vector<std::unique_ptr<Dialogue>> Dialogues;
    std::vector<std::unique_ptr<Action>> Actions;
    std::vector<std::unique_ptr<Actor>> Actors;
    std::vector<std::unique_ptr<Condition>> Conditions;
    std::vector<std::unique_ptr<Variable>> Variables;
    std::vector<std::unique_ptr<Animate>> Animates;
    std::vector<std::unique_ptr<Rotate>> Rotates;
    std::vector<std::unique_ptr<Checkpoint>> Checkpoints;
    std::vector<std::unique_ptr<SaveCheckpoint>> SaveCheckpoints;
    engine::Vector2 StartNodePosition{-115.0f, 0.0f};
};

}  // namespace Ondravex::Dialogue
