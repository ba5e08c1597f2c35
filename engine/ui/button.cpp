/*
 * Both ways in end at Press, where the usability check guards onClick.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::Press() {
    if (CanBeUsed()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) Press();
}

}  // namespace engine
