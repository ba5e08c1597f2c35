/*
 * Finds its two partner controllers on waking and puts tools away in one pass: release what is
 * held, restore what was hidden, then set the screen for the bare hand.
 */
#include "world/player_tool_controller.hpp"

#include <utility>

#include "player/holdable/player_holdable_controller.hpp"
#include "player/interaction/player_interaction_controller.hpp"

void PlayerToolController::Awake() {
    if (!holdableController)
        holdableController = GetComponent<Ondravex::Holdable::PlayerHoldableController>();
    if (!interactionController)
        interactionController = GetComponent<Ondravex::Interactable::PlayerInteractionController>();
}

void PlayerToolController::UnholdTools() {
    // Releasing the tools may end in this object being destroyed, so this reference is checked
    // before any member is touched again.
    const engine::Ref<PlayerToolController> self(this);
    // Cleared first: a release heard below may ask to put the tools away again.
    CurrentTool = nullptr;
    if (Ondravex::Holdable::PlayerHoldableController* holds = holdableController.Get()) {
        holds->UnholdAll();
        if (!self) return;
    }
    // Taken out of the member first, so code that runs on an activation can change HiddenObjects
    // without disturbing the loop.
    const std::vector<HiddenObject> hidden = std::move(HiddenObjects);
    HiddenObjects.clear();
    for (const HiddenObject& entry : hidden)
        if (engine::GameObject* object = entry.Object.Get()) object->SetActive(entry.ActiveSelf);
    if (Ondravex::Interactable::PlayerInteractionController* interaction =
            interactionController.Get())
        interaction->ToggleDetect(true);
    // Runs after the restore, so an object in both lists ends up hidden.
    for (const engine::Ref<engine::GameObject>& object : FightHiddenObjects)
        if (object) object->SetActive(false);
    if (Crosshair) Crosshair->SetActive(false);
    if (FishingAreaMarker) FishingAreaMarker->SetActive(false);
    if (PlayerLevelCounter) PlayerLevelCounter->SetActive(true);
    if (PlayerLevelButton) PlayerLevelButton->SetEnabled(true);
    if (DecorationMoneyCounter) DecorationMoneyCounter->SetActive(false);
}
