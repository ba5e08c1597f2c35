/*
 * A press fixes a starting point in the container's local space, and each drag outputs the offset
 * from it, limited in length, then inverted and scaled. The optional handle appears at the press
 * point and stays there during the drag. Pointer-up and disabling both end in Release, which
 * clears the points, sends zero and hides the handle.
 */
#include "player/ui_virtual_touch_zone.hpp"

#include "engine/object/game_object.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace Ondravex::PlayerController::UI {

using engine::Vector2;

// The press flag and both pointer positions are left out, so a copy does not inherit a touch in
// progress.
UIVirtualTouchZone::UIVirtualTouchZone(const UIVirtualTouchZone& other)
    : Behaviour(other),
      containerRect(other.containerRect),
      handleRect(other.handleRect),
      clampToMagnitude(other.clampToMagnitude),
      magnitudeMultiplier(other.magnitudeMultiplier),
      invertXOutputValue(other.invertXOutputValue),
      invertYOutputValue(other.invertYOutputValue),
      touchZoneOutputEvent(other.touchZoneOutputEvent) {}

void UIVirtualTouchZone::Start() {
    if (handleRect) SetObjectActiveState(false);
}

Vector2 UIVirtualTouchZone::ClampValuesToMagnitude(Vector2 position) {
    return Vector2::ClampMagnitude(position, 1);
}

// Callers pass the point they already hold, so a missing container or a failed conversion leaves
// that point unchanged.
Vector2 UIVirtualTouchZone::LocalPoint(Vector2 screenPoint, Vector2 fallback) const {
    const engine::RectTransform* container = containerRect.Get();
    if (container == nullptr) return fallback;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, screenPoint)
        .value_or(fallback);
}

void UIVirtualTouchZone::OnPointerDown(engine::PointerEventData& eventData) {
    pressed_ = true;
    pointerDownPosition = LocalPoint(eventData.position, pointerDownPosition);
    if (handleRect) {
        SetObjectActiveState(true);
        UpdateHandleRectPosition(pointerDownPosition);
    }
}

void UIVirtualTouchZone::OnDrag(engine::PointerEventData& eventData) {
    currentPointerPosition = LocalPoint(eventData.position, currentPointerPosition);
    // The limit is one local unit, so longer drags keep only their direction: (3, 4) becomes (0.6,
    // 0.8), and a multiplier of 50 then makes it (30, 40).
    Vector2 delta = ClampValuesToMagnitude(currentPointerPosition - pointerDownPosition);
    if (invertXOutputValue) delta.x = InvertValue(delta.x);
    if (invertYOutputValue) delta.y = InvertValue(delta.y);
    OutputPointerEventValue(delta * magnitudeMultiplier);
}

void UIVirtualTouchZone::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

void UIVirtualTouchZone::OnDisable() {
    // Its release would never reach a hidden zone.
    if (pressed_) Release();
}

void UIVirtualTouchZone::Release() {
    // Cleared before the event, so a listener that disables the zone does not start a second
    // release.
    pressed_ = false;
    pointerDownPosition = Vector2::zero;
    currentPointerPosition = Vector2::zero;
    OutputPointerEventValue(Vector2::zero);
    if (handleRect) {
        UpdateHandleRectPosition(Vector2::zero);
        SetObjectActiveState(false);
    }
}

void UIVirtualTouchZone::OutputPointerEventValue(Vector2 pointerPosition) {
    touchZoneOutputEvent.Invoke(pointerPosition);
}

void UIVirtualTouchZone::UpdateHandleRectPosition(Vector2 newPosition) {
    if (engine::RectTransform* handle = handleRect.Get()) handle->SetAnchoredPosition(newPosition);
}

// This switches the handle's object and not the zone's own, so the zone can still receive the next
// press.
void UIVirtualTouchZone::SetObjectActiveState(bool newState) {
    if (engine::RectTransform* handle = handleRect.Get()) handle->gameObject().SetActive(newState);
}

}  // namespace Ondravex::PlayerController::UI
