/*
 * Routes a left click through Press() to SetIsOn(), which stores the new state before it notifies
 * listeners.
 */
#include "engine/ui/toggle.hpp"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Press() {
    if (CanBeUsed()) SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Press();
}

}  // namespace engine
