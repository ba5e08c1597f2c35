/*
 * Sets the joystick's sensitivity once, on waking, from the canvas scale at that moment.
 */
#include "shell/jostick_sensitivity.hpp"

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "player/ui_virtual_joystick.hpp"

void JostickSensitivity::Awake() {
    auto* joystick = GetComponent<Ondravex::PlayerController::UI::UIVirtualJoystick>();
    const engine::Canvas* target = canvas.Get();
    if (joystick == nullptr || target == nullptr) {
        engine::Log::Error("JostickSensitivity needs a joystick on its object and its canvas",
                           this);
        return;
    }
    // An authored 2 on a canvas scaled by 4 gives 0.5; at scale 1 it stays 2.
    joystick->sensitivity = Sensitivity / target->scaleFactor();
}
