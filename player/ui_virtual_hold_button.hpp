#pragma once
// An on-screen button held down for a while: it tells when the press begins,
// every frame how many seconds it has been held (real time, whatever the time
// scale), and when it ends. Hidden while held, it ends the hold as a release
// would. The tutorial highlighter can frame it (its rectangle).

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Ondravex::PlayerController::UI {

class UIVirtualHoldButton : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
public:
    UIVirtualHoldButton() = default;
    // A copy starts released.
    UIVirtualHoldButton(const UIVirtualHoldButton& other)
        : Behaviour(other),
          OnMouseDown(other.OnMouseDown),
          OnHold(other.OnHold),
          OnMouseUp(other.OnMouseUp) {}

    engine::Event<> OnMouseDown;
    // Seconds held so far.
    engine::Event<float> OnHold;
    engine::Event<> OnMouseUp;
    bool holded = false;
    // When the press began, in real seconds since start-up.
    float HoldTime = 0;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
};

class OXUIVirtualHoldButton : public UIVirtualHoldButton {};

}  // namespace Ondravex::PlayerController::UI
