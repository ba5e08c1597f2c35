/*
 * Clears the localization hooks through a static reset and stores reported events by key in the
 * quest record. The one-argument RegisterEvent passes false, so it stores nothing.
 */
#include "quest/quest_manager.hpp"

#include <algorithm>

#include "core/instance.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "quest/quest_data.hpp"

namespace Ondravex::Quest {

namespace {

const engine::StaticReset kResetHooks([] {
    QuestManager::GetLocalizedQuestTitle = nullptr;
    QuestManager::GetLocalizedQuestDescription = nullptr;
});

}  // namespace

void QuestManager::RegisterEvent(const std::string& eventKey) {
    RegisterEvent(eventKey, false);
}

void QuestManager::RegisterEvent(const std::string& eventKey, bool saveData) {
    if (!saveData) return;
    QuestData* data = Instance::Has<QuestData>() ? Instance::Get<QuestData>() : nullptr;
    if (data == nullptr) {
        engine::Log::Error("No quest record is registered, so the event \"" + eventKey +
                           "\" was not saved");
        return;
    }
    std::vector<QuestEventData>& saved = data->SavedEvents;
    const bool known = std::any_of(saved.begin(), saved.end(), [&](const QuestEventData& event) {
        return event.EventKey == eventKey;
    });
    // Reporting "A", "B", "A" to an empty list leaves two entries, each with a Count of 1.
    if (!known) saved.push_back({.EventKey = eventKey, .Count = 1});
    // Saves on a repeat as well, though the list is then unchanged.
    data->Save();
}

}  // namespace Ondravex::Quest
