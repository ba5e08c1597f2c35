/*
 * Fills the static look-up functions that the localizer, the dialogues and the quests call, so
 * those parts need not know the engine's string tables. The localizer's eight functions differ
 * only in table, locale and arguments, and all end in Find plus one of the two miss helpers. The
 * dialogue and quest functions build an entry key from their object and pass it to LocalizeGroup.
 * Everything is installed in one go by a start-up hook, before the first scene can ask for a text.
 */
#include "shell/localization_handler.hpp"

#include <optional>
#include <string>

#include "core/ondravex_localizer.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/localization/localization.hpp"
#include "quest/quest.hpp"
#include "quest/quest_manager.hpp"
#include "storage/item.hpp"

namespace {

using Ondravex::OndravexLocalizer;
using Args = OndravexLocalizer::Args;
using engine::Localization;

// Held as strings because Find takes its table by string reference.
const std::string kDefaultTable(Localization::kDefaultTable);
const std::string kDialogues = "Dialogues";
const std::string kItems = "Items";
const std::string kQuests = "Quests";

// The text of an entry, in the given locale or the selected one. A targeted
// look-up reads that locale directly, so the selection never changes, not
// even for the length of the call.
std::optional<std::string> Find(const std::string& table, const std::string& key,
                                const std::string* locale = nullptr) {
    // A missing table gives the same empty result as a missing entry, so both end in the miss
    // text.
    if (!Localization::HasTable(table)) return std::nullopt;
    return locale != nullptr ? Localization::Find(table, key, *locale)
                             : Localization::Find(table, key);
}

// Only an absent entry counts as a miss; an entry with empty text is returned empty.
std::string TextOrMiss(const std::optional<std::string>& text, const std::string& key) {
    return text ? *text : OndravexLocalizer::NotFound(key);
}

// The arguments go into a found text only; the miss text is left unformatted and names the key.
std::string FormattedOrMiss(const std::optional<std::string>& text, const std::string& key,
                            const Args& args) {
    return text ? Localization::Format(*text, args) : OndravexLocalizer::NotFound(key);
}

// Changes A to Z only. Other bytes, such as those of accented UTF-8 letters, pass through
// unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const engine::StartupHook kHook(engine::StartupPhase::BeforeFirstSceneLoad,
                                &LocalizationHandler::HandleLocalization);

}  // namespace

void LocalizationHandler::HandleLocalization() {
    OndravexLocalizer::KeyValue = [](const std::string& key) {
        return TextOrMiss(Find(kDefaultTable, key), key);
    };
    // Callers give the key first and the group second, while Find takes the table first.
    OndravexLocalizer::KeyGroupValue = [](const std::string& key, const std::string& group) {
        return TextOrMiss(Find(group, key), key);
    };
    OndravexLocalizer::KeyValueParam = [](const std::string& key, const Args& args) {
        return FormattedOrMiss(Find(kDefaultTable, key), key, args);
    };
    OndravexLocalizer::KeyGroupValueParam = [](const std::string& key, const std::string& group,
                                               const Args& args) {
        return FormattedOrMiss(Find(group, key), key, args);
    };
    // Find gets a pointer to the caller's locale and uses it only during the call, so nothing
    // outlives the argument.
    OndravexLocalizer::TargetedKeyValue = [](const std::string& key, const std::string& target) {
        return TextOrMiss(Find(kDefaultTable, key, &target), key);
    };
    OndravexLocalizer::TargetedKeyGroupValue = [](const std::string& key, const std::string& group,
                                                  const std::string& target) {
        return TextOrMiss(Find(group, key, &target), key);
    };
    OndravexLocalizer::TargetedKeyValueParam = [](const std::string& key, const std::string& target,
                                                  const Args& args) {
        return FormattedOrMiss(Find(kDefaultTable, key, &target), key, args);
    };
    OndravexLocalizer::TargetedKeyGroupValueParam =
        [](const std::string& key, const std::string& group, const std::string& target,
           const Args& args) { return FormattedOrMiss(Find(group, key, &target), key, args); };

    // These never answer none: a missing entry shows as the miss text, which
    // the translation export tools look for.
    using Ondravex::Dialogue::Conversation;
    using Ondravex::Dialogue::DialogueManager;
    // A conversation named "Intro", dialogue 2, text 0 looks up "Intro.2.T0". Renaming a
    // conversation or reordering its dialogues therefore needs the table's keys changed too.
    DialogueManager::GetLocalizedText = [](const Conversation& conversation, int dialogue,
                                           int textIndex) -> std::optional<std::string> {
        return OndravexLocalizer::LocalizeGroup(
            conversation.name + "." + std::to_string(dialogue) + ".T" + std::to_string(textIndex),
            kDialogues);
    };
    // Choices share the table with the texts and differ by the letter: "Intro.2.C1" is choice 1 of
    // dialogue 2.
    DialogueManager::GetLocalizedChoice = [](const Conversation& conversation, int dialogue,
                                             int choiceIndex) -> std::optional<std::string> {
        return OndravexLocalizer::LocalizeGroup(
            conversation.name + "." + std::to_string(dialogue) + ".C" + std::to_string(choiceIndex),
            kDialogues);
    };
    // The conversation is ignored, so an actor has one entry for all of them. Lowering the name
    // makes "Captain" and "captain" both find "Actor_captain.0.A0".
    DialogueManager::GetLocalizedActor =
        [](const Conversation&, const std::string& actorName) -> std::optional<std::string> {
        return OndravexLocalizer::LocalizeGroup("Actor_" + Lower(actorName) + ".0.A0", kDialogues);
    };
    DialogueManager::GetLocalizedItemName = [](const Ondravex::Storage::Item& item) {
        return OndravexLocalizer::LocalizeGroup(item.Key, kItems);
    };

    using Ondravex::Quest::Quest;
    using Ondravex::Quest::QuestManager;
    // A quest has two entries under one key: for "Shark", the description is "Shark_D" and the
    // title "Shark_T".
    QuestManager::GetLocalizedQuestDescription =
        [](const Quest& quest) -> std::optional<std::string> {
        return OndravexLocalizer::LocalizeGroup(quest.Key + "_D", kQuests);
    };
    QuestManager::GetLocalizedQuestTitle = [](const Quest& quest) -> std::optional<std::string> {
        return OndravexLocalizer::LocalizeGroup(quest.Key + "_T", kQuests);
    };
}
