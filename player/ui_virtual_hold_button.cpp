/*
 * A press stores its start time, Update reports the time elapsed since then, and pointer-up and
 * disabling share Release to end the hold.
 */
#include "player/ui_virtual_hold_button.hpp"

#include "engine/time/time.hpp"

namespace Ondravex::PlayerController::UI {

void UIVirtualHoldButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    HoldTime = engine::Time::realtimeSinceStartup();
    OnMouseDown.Invoke();
    holded = true;
}

void UIVirtualHoldButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

void UIVirtualHoldButton::Update() {
    if (holded) OnHold.Invoke(engine::Time::realtimeSinceStartup() - HoldTime);
}

void UIVirtualHoldButton::OnDisable() {
    // Its release would never reach a hidden button.
    if (holded) Release();
}

void UIVirtualHoldButton::Release() {
    // Cleared before listeners run, so one that hides the button cannot trigger another release.
    holded = false;
    OnMouseUp.Invoke();
}

}  // namespace Ondravex::PlayerController::UI
