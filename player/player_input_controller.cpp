/*
 * Turns input-action messages into stored values that stay until the next write. Each message
 * handler unpacks its value and passes it to the matching setter, the same one other input sources
 * call, so the last writer wins. Switching the view is the exception: it stores nothing and goes
 * straight to the player.
 */
#include "player/player_input_controller.hpp"

#include "core/instance.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/cursor.hpp"
#include "player/player.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::PlayerController {

void PlayerInputController::Awake() {
    Input = GetComponent<engine::PlayerInput>();
    player = GetComponent<PlayerController::Player>();
}

// Runs on both gaining and losing focus and applies the same state either way. An open menu is
// left alone, because locking the pointer would make it unusable.
void PlayerInputController::OnApplicationFocus(bool /*hasFocus*/) {
    const Ondravex::UI::MenuManager* root = Ondravex::UI::MenuManager::singleton.Get();
    if (root == nullptr || !root->HasMenuShowed()) SetCursorState(cursorLocked);
}

// Names are matched exactly, and a message that fits none is ignored.
void PlayerInputController::OnInputMessage(std::string_view message,
                                           const engine::InputValue& value) {
    if (message == "OnMove") {
        OnMove(value);
    } else if (message == "OnLook") {
        OnLook(value);
    } else if (message == "OnJump") {
        OnJump(value);
    } else if (message == "OnSprint") {
        OnSprint(value);
    } else if (message == "OnSwitchPOV") {
        OnSwitchPOV(value);
    }
}

void PlayerInputController::OnMove(const engine::InputValue& value) {
    MoveInput(value.Get<engine::Vector2>());
}

void PlayerInputController::OnLook(const engine::InputValue& value) {
    // The flag gates only this message path; a direct call to LookInput still writes the look
    // vector.
    if (cursorInputForLook) LookInput(value.Get<engine::Vector2>());
}

void PlayerInputController::OnJump(const engine::InputValue& value) {
    // A release that arrives as a message clears the flag, just as a press sets it.
    JumpInput(value.isPressed());
}

void PlayerInputController::OnSprint(const engine::InputValue& value) {
    SprintInput(value.isPressed());
}

void PlayerInputController::OnSwitchPOV(const engine::InputValue& /*value*/) {
    SwitchPOVInput();
}

void PlayerInputController::MoveInput(engine::Vector2 newMoveDirection) {
    move = newMoveDirection;
}

void PlayerInputController::LookInput(engine::Vector2 newLookDirection) {
    look = newLookDirection;
}

void PlayerInputController::JumpInput(bool newJumpState) {
    jump = newJumpState;
}

void PlayerInputController::SprintInput(bool newSprintState) {
    sprint = newSprintState;
}

void PlayerInputController::SwitchPOVInput() {
    if (PlayerController::Player* owner = player.Get()) owner->SwitchPOV();
}

// False frees the pointer completely instead of confining it to the window.
void PlayerInputController::SetCursorState(bool newState) {
    engine::Cursor::SetLockState(newState ? engine::CursorLockMode::Locked
                                          : engine::CursorLockMode::None);
}

}  // namespace Ondravex::PlayerController
