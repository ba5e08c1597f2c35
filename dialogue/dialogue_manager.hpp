#pragma once
// The dialogue runner. For now it holds only its four class-wide look-ups,
// which the game's localization hooks fill before the first scene; the runner
// itself (conversations, typewriter text, choices) extends this class.

#include <functional>
#include <string>

namespace Ondravex::Storage {
class Item;
}

namespace Ondravex::Dialogue {

class Conversation;

class DialogueManager {
public:
    // Empty while none is installed: the runner then shows the node's own
    // text, the choice's own text, the actor's name and the item's Name.
    static inline std::function<std::string(const Conversation&, int dialogue, int textIndex)>
        GetLocalizedText;
    static inline std::function<std::string(const Conversation&, int dialogue, int choiceIndex)>
        GetLocalizedChoice;
    static inline std::function<std::string(const Conversation&, const std::string& actorName)>
        GetLocalizedActor;
    static inline std::function<std::string(const Ondravex::Storage::Item&)> GetLocalizedItemName;
};

}  // namespace Ondravex::Dialogue
