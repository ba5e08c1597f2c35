#pragma once
// An on-screen switch: each press turns it over, recolours its icon and
// tells the new state.

#include "engine/event/event.hpp"
#include "engine/math/color.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace Ondravex::PlayerController::UI {

class UIVirtualToggle : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    bool IsOn = false;
    engine::Event<bool> buttonStateOutputEvent;
    engine::Ref<engine::Image> Icon;
    engine::Color OnColor = engine::Color::white;
    engine::Color OffColor = engine::Color::white;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

class OXUIVirtualToggle : public UIVirtualToggle {};

}  // namespace Ondravex::PlayerController::UI
