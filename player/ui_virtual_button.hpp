#pragma once
// An on-screen button: true on the state event while it is held, false when
// it is let go, and a click event. Hidden while held (a menu opening over
// it, the control menu taking it away), it lets go as well, so a sprint or
// jump it drives never stays on with nobody touching it.

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Ondravex::PlayerController::UI {

class UIVirtualButton : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    UIVirtualButton() = default;
    // A copy starts released.
    UIVirtualButton(const UIVirtualButton& other)
        : Behaviour(other),
          buttonStateOutputEvent(other.buttonStateOutputEvent),
          buttonClickOutputEvent(other.buttonClickOutputEvent) {}

    engine::Event<bool> buttonStateOutputEvent;
    engine::Event<> buttonClickOutputEvent;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnDisable() override;

    void OutputButtonStateValue(bool buttonState);
    void OutputButtonClickEvent();

private:
    bool held_ = false;
};

class OXUIVirtualButton : public UIVirtualButton {};

}  // namespace Ondravex::PlayerController::UI
