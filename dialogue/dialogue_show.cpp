/*
 * Fills in the handle of one running conversation: storing the caller's callbacks, overriding
 * variables and finding the current line. The setters and overrides return the show itself, so a
 * caller can chain them. The overloads for overriding a variable wrap their value in a
 * VariableOverride and meet in Override, which holds the rules on unknown and repeated keys. The
 * current line is worked out from the node and index that the runner writes into the show.
 */
#include "dialogue/dialogue_show.hpp"

#include <stdexcept>
#include <utility>

#include "dialogue/conversation.hpp"
#include "engine/log/log.hpp"

namespace Ondravex::Dialogue {

// As with the other setters, an empty function takes the place of the old callback and so removes
// it.
DialogueShow& DialogueShow::OnAction(TextCallback callback) {
    onAction = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnSpawn(TextCallback callback) {
    onSpawn = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnGiveMoney(MoneyCallback callback) {
    onGiveMoney = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnTakeMoney(MoneyCallback callback) {
    onTakeMoney = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnGiveItem(ItemsCallback callback) {
    onGiveItem = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnTakeItem(ItemsCallback callback) {
    onTakeItem = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnHoldItem(ItemsCallback callback) {
    onHoldItem = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnUnholdItem(ItemsCallback callback) {
    onUnholdItem = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnAnimation(AnimationCallback callback) {
    onAnimation = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnRotate(RotateCallback callback) {
    onRotate = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnEnd(std::function<void()> callback) {
    onEndOfShow = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OnCheckpointSaved(TextCallback callback) {
    onCheckpointSaved = std::move(callback);
    return *this;
}

DialogueShow& DialogueShow::OverrideVariable(const std::string& variableKey, std::string value) {
    return Override(variableKey, VariableOverride(std::move(value)));
}

// Needed for string literals: without it a literal would prefer the built-in conversion to bool
// over the one to std::string, and pick the deleted overload. Null counts as empty text, since a
// std::string cannot be built from a null pointer.
DialogueShow& DialogueShow::OverrideVariable(const std::string& variableKey, const char* value) {
    return Override(variableKey, VariableOverride(std::string(value != nullptr ? value : "")));
}

DialogueShow& DialogueShow::OverrideVariable(const std::string& variableKey, int32_t value) {
    return Override(variableKey, VariableOverride(value));
}

DialogueShow& DialogueShow::OverrideVariable(const std::string& variableKey,
                                             std::shared_ptr<ItemList> value) {
    return Override(variableKey, VariableOverride(std::move(value)));
}

DialogueShow& DialogueShow::OverrideVariable(const std::string& variableKey,
                                             std::span<const ItemCollection> value) {
    return Override(variableKey, VariableOverride(value));
}

DialogueShow& DialogueShow::Override(const std::string& variableKey,
                                     const VariableOverride& value) {
    // The full name is needed because the member Conversation hides the class of the same name in
    // here.
    const ::Ondravex::Dialogue::Conversation* conversation = Conversation.Get();
    bool found = false;
    if (conversation != nullptr) {
        // Refused as a whole before anything is added, so a key shared by
        // several variables never ends half overridden.
        for (const auto& variable : conversation->Variables) {
            // Several variables may share one key, so the search goes on after the first match.
            if (variable->Key != variableKey) continue;
            found = true;
            if (VariableOverrides.Find(*variable) != nullptr)
                throw std::invalid_argument("Variable \"" + variableKey +
                                            "\" is already overridden on this show");
        }
        for (const auto& variable : conversation->Variables)
            if (variable->Key == variableKey) VariableOverrides.Add(*variable, value);
    }
    // Also reached when the conversation is gone, as nothing could be searched. The show stays
    // usable and the chain goes on.
    if (!found) engine::Log::Info("There is no variable with key : " + variableKey);
    return *this;
}

const DialogueText* DialogueShow::CurrentDialogueText() const {
    const Dialogue* dialogue = CurrentDialogue.Get();
    // The index starts at -1, so there is no line until the runner has set one. The sign is tested
    // before the cast, which would turn -1 into a huge number.
    if (dialogue == nullptr || CurrentDialogueTextIndex < 0) return nullptr;
    const auto index = static_cast<std::size_t>(CurrentDialogueTextIndex);
    // The node may have fewer lines than the index expects: index 2 with two lines gives null. The
    // pointer goes into the node's own list and is good only as long as that list is.
    return index < dialogue->Texts.size() ? &dialogue->Texts[index] : nullptr;
}

}  // namespace Ondravex::Dialogue
