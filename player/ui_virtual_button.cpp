/*
 * Pointer events become calls on two output events, with held_ remembering an unfinished press so
 * that disabling the button can end it.
 */
#include "player/ui_virtual_button.hpp"

namespace Ondravex::PlayerController::UI {

void UIVirtualButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    held_ = true;
    OutputButtonStateValue(true);
}

void UIVirtualButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    held_ = false;
    OutputButtonStateValue(false);
}

void UIVirtualButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    OutputButtonClickEvent();
}

void UIVirtualButton::OnDisable() {
    // Its release would never reach a hidden button.
    if (!held_) return;
    // Cleared before the event goes out, so a listener that disables the button again does not
    // cause a second release.
    held_ = false;
    OutputButtonStateValue(false);
}

void UIVirtualButton::OutputButtonStateValue(bool buttonState) {
    buttonStateOutputEvent.Invoke(buttonState);
}

void UIVirtualButton::OutputButtonClickEvent() {
    buttonClickOutputEvent.Invoke();
}

}  // namespace Ondravex::PlayerController::UI
