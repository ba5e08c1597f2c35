/*
 * Asks the look-ups installed on DialogueManager for localized text and turns a failed answer into
 * a fallback. Optional answers pass through Answered, which folds the miss text into none. Text
 * and Choice hand that none to the caller, while ActorName and ItemName put the authored name in
 * its place.
 */
#include "dialogue/dialogue_look_ups.hpp"

#include "core/ondravex_localizer.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "storage/item.hpp"

namespace Ondravex::Dialogue {

namespace {

std::optional<std::string> Answered(std::optional<std::string> answer) {
    if (answer && DialogueLookUps::IsMiss(*answer)) return std::nullopt;
    return answer;
}

}  // namespace

bool DialogueLookUps::IsMiss(const std::string& answer) {
    // Only the start is compared, since the miss text goes on after the marker.
    return answer.starts_with(OndravexLocalizer::kTranslationNotFound);
}

std::optional<std::string> DialogueLookUps::Text(const Conversation& conversation, int dialogueId,
                                                 int textIndex) {
    if (!DialogueManager::GetLocalizedText) return std::nullopt;
    return Answered(DialogueManager::GetLocalizedText(conversation, dialogueId, textIndex));
}

std::optional<std::string> DialogueLookUps::Choice(const Conversation& conversation, int dialogueId,
                                                   int choiceIndex) {
    if (!DialogueManager::GetLocalizedChoice) return std::nullopt;
    return Answered(DialogueManager::GetLocalizedChoice(conversation, dialogueId, choiceIndex));
}

std::string DialogueLookUps::ActorName(const Conversation& conversation,
                                       const std::string& actorName) {
    if (!DialogueManager::GetLocalizedActor) return actorName;
    return Answered(DialogueManager::GetLocalizedActor(conversation, actorName))
        .value_or(actorName);
}

std::string DialogueLookUps::ItemName(const Storage::Item& item) {
    if (!DialogueManager::GetLocalizedItemName) return item.Name;
    // This look-up answers a plain string, not an optional, so the miss test is made here instead
    // of through Answered.
    std::string shown = DialogueManager::GetLocalizedItemName(item);
    return IsMiss(shown) ? item.Name : shown;
}

}  // namespace Ondravex::Dialogue
