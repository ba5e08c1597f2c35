#pragma once
// The game's conversation record ("Ondravex/Dialogue/Conversation"): the
// base record as it is.

#include <string>
#include <utility>

#include "dialogue/conversation.hpp"

namespace Ondravex::Dialogue {

class GameConversation : public Conversation {
public:
    GameConversation() = default;
    explicit GameConversation(std::string assetName) : Conversation(std::move(assetName)) {}
};

}  // namespace Ondravex::Dialogue
