#pragma once
// The handle of one running conversation. DialogueManager::Show makes it and
// hands it to the caller, who attaches callbacks (one per kind; setting one
// again replaces it) and may give the conversation's variables values of its
// own for this show. The runner reads the callbacks and overrides whenever it
// needs them, so both may change while the show runs.
//
// The show is shared: the caller keeps it as long as it likes, the runner
// lets go of it when the flow ends (after handing it to the end callback and
// to the flow's last action). A callback that uses its caller's object must
// be bound to it (engine::BindToOwner): the runner may call it at any frame of
// the show.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dialogue/dialogue_types.hpp"
#include "dialogue/item_collection.hpp"
#include "dialogue/variable_override.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Conversation;
class Dialogue;
struct DialogueText;

class DialogueShow {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using MoneyCallback = std::function<void(int32_t)>;
    using ItemsCallback = std::function<void(const ItemList&)>;
    using AnimationCallback = std::function<void(const std::string& actorName, AnimationType)>;
    // The target is none when the actors turn to whoever they face by default.
    using RotateCallback = std::function<void(const std::string& rotatingActorName,
                                              const std::optional<std::string>& targetActorName)>;

    explicit DialogueShow(engine::Ref<::Ondravex::Dialogue::Conversation> conversation)
        : Conversation(conversation) {}

    // Each replaces the callback of its kind and answers this show, so calls chain.
    DialogueShow& OnAction(TextCallback callback);
    DialogueShow& OnSpawn(TextCallback callback);
    DialogueShow& OnGiveMoney(MoneyCallback callback);
    DialogueShow& OnTakeMoney(MoneyCallback callback);
    DialogueShow& OnGiveItem(ItemsCallback callback);
    DialogueShow& OnTakeItem(ItemsCallback callback);
    DialogueShow& OnHoldItem(ItemsCallback callback);
    DialogueShow& OnUnholdItem(ItemsCallback callback);
    DialogueShow& OnAnimation(AnimationCallback callback);
    DialogueShow& OnRotate(RotateCallback callback);
    DialogueShow& OnEnd(std::function<void()> callback);
    DialogueShow& OnCheckpointSaved(TextCallback callback);

    // Gives every variable of the conversation whose Key is variableKey this
    // value for this show (the other kinds of value left empty). A key no
    // variable has is logged and changes nothing. A variable that already has
    // an override on this show keeps it: that throws std::invalid_argument
    // and nothing changes.
    DialogueShow& OverrideVariable(const std::string& variableKey, std::string value);
    DialogueShow& OverrideVariable(const std::string& variableKey, const char* value);
    DialogueShow& OverrideVariable(const std::string& variableKey, int32_t value);
    // That very list, shared with the caller.
    DialogueShow& OverrideVariable(const std::string& variableKey, std::shared_ptr<ItemList> value);
    // A new list with copies of the stacks.
    DialogueShow& OverrideVariable(const std::string& variableKey,
                                   std::span<const ItemCollection> value);
    // No variable takes a bool from a caller.
    DialogueShow& OverrideVariable(const std::string& variableKey, bool value) = delete;

    // The line being shown: CurrentDialogueTextIndex in CurrentDialogue's
    // Texts. Null before the first line and once the conversation is gone.
    const ::Ondravex::Dialogue::DialogueText* CurrentDialogueText() const;

    // Set by the walk.
    engine::Ref<::Ondravex::Dialogue::Dialogue> CurrentDialogue;
    // Set by the line routine.
    int CurrentDialogueTextIndex = -1;
    const engine::Ref<::Ondravex::Dialogue::Conversation> Conversation;
    ::Ondravex::Dialogue::VariableOverrides VariableOverrides;

    TextCallback onAction;
    TextCallback onSpawn;
    MoneyCallback onGiveMoney;
    MoneyCallback onTakeMoney;
    ItemsCallback onGiveItem;
    ItemsCallback onTakeItem;
    ItemsCallback onHoldItem;
    ItemsCallback onUnholdItem;
    AnimationCallback onAnimation;
    RotateCallback onRotate;
    std::function<void()> onEndOfShow;
    TextCallback onCheckpointSaved;

private:
    DialogueShow& Override(const std::string& variableKey, const VariableOverride& value);
};

}  // namespace Ondravex::Dialogue
