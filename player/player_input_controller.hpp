#pragma once
// The one place the player's movement input lives: a move vector (x sideways,
// y forward), a look vector and the jump and sprint flags. On desktop the
// input-action system's messages write them (OnMove, OnLook, ...); on phones
// the on-screen controls do, through the setters. The view controllers and
// the ladder read them every frame. Values stay until they are overwritten.

#include <string_view>

#include "engine/input/input_value.hpp"
#include "engine/input/player_input.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::PlayerController {

class Player;

class PlayerInputController : public engine::Behaviour, public engine::IInputMessageReceiver {
public:
    engine::Vector2 move;
    engine::Vector2 look;
    bool jump = false;
    bool sprint = false;
    // The move vector's length scales the speed.
    bool analogMovement = false;
    // The pointer is locked while no menu is open.
    bool cursorLocked = true;
    // Pointer movement drives the look.
    bool cursorInputForLook = true;
    engine::Ref<engine::PlayerInput> Input;
    engine::Ref<::Ondravex::PlayerController::Player> player;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    // The input-action system's messages for Move, Look, Jump, Sprint and SwitchPOV.
    void OnInputMessage(std::string_view message, const engine::InputValue& value) override;
    void OnMove(const engine::InputValue& value);
    void OnLook(const engine::InputValue& value);
    void OnJump(const engine::InputValue& value);
    void OnSprint(const engine::InputValue& value);
    void OnSwitchPOV(const engine::InputValue& value);

    // For the other sources of input: the on-screen controls and the game itself.
    void MoveInput(engine::Vector2 newMoveDirection);
    void LookInput(engine::Vector2 newLookDirection);
    void JumpInput(bool newJumpState);
    void SprintInput(bool newSprintState);
    void SwitchPOVInput();

    void SetCursorState(bool newState);
};

class OXPlayerInputController : public PlayerInputController {};

}  // namespace Ondravex::PlayerController
