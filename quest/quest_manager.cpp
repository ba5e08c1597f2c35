#include "quest/quest_manager.hpp"

#include "engine/app/startup_hooks.hpp"

namespace Ondravex::Quest {

namespace {

const engine::StaticReset kResetHooks([] {
    QuestManager::GetLocalizedQuestTitle = nullptr;
    QuestManager::GetLocalizedQuestDescription = nullptr;
});

}  // namespace

}  // namespace Ondravex::Quest
