/*
 * Awake is a one-time exchange with the session board, and its direction depends on whether the
 * setting is already there.
 */
#include "player/uniform_mobile_input.hpp"

#include "core/session_message.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "player/player_control_menu.hpp"

void UniformMobileInput::Awake() {
    auto* menu = GetComponent<Ondravex::PlayerController::UI::PlayerControlMenu>();
    if (menu == nullptr) {
        engine::Log::Error("UniformMobileInput needs a PlayerControlMenu on its object", this);
        return;
    }
    // Presence is tested, not the value, so a stored false still overrides a menu that has true.
    if (SessionMessage::Has(kMobileInputSetting)) {
        menu->MobileControl = SessionMessage::Get<bool>(kMobileInputSetting);
    } else {
        SessionMessage::Send(kMobileInputSetting, menu->MobileControl);
    }
}
