#pragma once
// The dialogue runner. For now it holds only its four class-wide look-ups,
// which the game's localization hooks fill before the first scene; the runner
// itself (conversations, typewriter text, choices) extends this class.

#include <functional>
#include <optional>
#include <string>

namespace Ondravex::Storage {
class Item;
}

namespace Ondravex::Dialogue {

class Conversation;

class DialogueManager {
public:
    // A text look-up that is not installed, or that answers none, leaves the
    // runner with the node's own text, the choice's own text or the actor's name.
    using TextLookup =
        std::function<std::optional<std::string>(const Conversation&, int dialogue, int index)>;
    using ActorLookup = std::function<std::optional<std::string>(const Conversation&,
                                                                 const std::string& actorName)>;

    // index: the line's place in its dialogue's text list.
    static inline TextLookup GetLocalizedText;
    // index: the choice's number in the dialogue model.
    static inline TextLookup GetLocalizedChoice;
    static inline ActorLookup GetLocalizedActor;
    // Empty while none is installed: the runner then shows the item's Name.
    static inline std::function<std::string(const Ondravex::Storage::Item&)> GetLocalizedItemName;
};

}  // namespace Ondravex::Dialogue
