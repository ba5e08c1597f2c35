/*
 * A press flips IsOn first, so the icon and the listeners both get the new value.
 */
#include "player/ui_virtual_toggle.hpp"

namespace Ondravex::PlayerController::UI {

void UIVirtualToggle::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    IsOn = !IsOn;
    if (engine::Image* icon = Icon.Get()) icon->color = IsOn ? OnColor : OffColor;
    buttonStateOutputEvent.Invoke(IsOn);
}

}  // namespace Ondravex::PlayerController::UI
