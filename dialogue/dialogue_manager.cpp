#include "dialogue/dialogue_manager.hpp"

#include "engine/app/startup_hooks.hpp"

namespace Ondravex::Dialogue {

namespace {

const engine::StaticReset kResetHooks([] {
    DialogueManager::GetLocalizedText = nullptr;
    DialogueManager::GetLocalizedChoice = nullptr;
    DialogueManager::GetLocalizedActor = nullptr;
    DialogueManager::GetLocalizedItemName = nullptr;
});

}  // namespace

}  // namespace Ondravex::Dialogue
