/*
 * Tracks whether the pointer is over a widget or pressing it with the left button, and combines
 * the widget's own flag with its canvas groups to tell if it can be used.
 */
#include "engine/ui/selectable.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Behaviour(other), interactable_(other.interactable_) {}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Not tied to IsInteractable, so a widget that is locked during a press still lets go.
    if (eventData.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    pointerInside_ = false;
}

// Clears both flags, so that a widget disabled under the pointer does not come back hovered or
// pressed.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

}  // namespace engine
