#pragma once
// A scene character the dialogue system addresses by name: conversation
// actors other than "PLAYER" name villagers, which the runner's registry
// (DialogueManager::NPCs) holds under their Name.

#include <string>

#include "engine/object/behaviour.hpp"

namespace Ondravex::Dialogue {

class NPC : public engine::Behaviour {
public:
    // The key in the villager registry, and the name conversation actors use.
    std::string Name;
};

}  // namespace Ondravex::Dialogue
