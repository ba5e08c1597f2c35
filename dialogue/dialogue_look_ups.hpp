#pragma once
// The dialogue runner's four look-ups (DialogueManager::GetLocalized...) as
// the runner and the text substitution read them. A look-up that is not
// installed, that answers none, or that answers the localizer's miss text
// ("Translation Not Found : ...") gives way to the authored text: a missing
// translation shows the line as written, never the miss text.

#include <optional>
#include <string>

namespace Ondravex::Storage {
class Item;
}

namespace Ondravex::Dialogue {

class Conversation;

class DialogueLookUps {
public:
    // None: use the line's own Text.
    static std::optional<std::string> Text(const Conversation& conversation, int dialogueId,
                                           int textIndex);
    // None: use the choice's own Text.
    static std::optional<std::string> Choice(const Conversation& conversation, int dialogueId,
                                             int choiceIndex);
    // The actor's name as shown, or the name itself.
    static std::string ActorName(const Conversation& conversation, const std::string& actorName);
    // The item's name as shown, or its Name.
    static std::string ItemName(const Storage::Item& item);

    // Whether an answer is the localizer's miss text.
    static bool IsMiss(const std::string& answer);
};

}  // namespace Ondravex::Dialogue
