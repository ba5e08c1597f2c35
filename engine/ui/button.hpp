#pragma once
// A widget that does something when clicked: a left click, or Press() from
// code, invokes onClick if the button is active, enabled and interactable.

#include "engine/event/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
