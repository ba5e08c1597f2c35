/*
 * Links the on-screen controls to the player: their output goes into the shared input component,
 * and their visibility follows the player's runtime settings. Awake must find the player first,
 * because it supplies both the input component and the settings used by everything after it. From
 * then on, menu events switch the whole panel while Sync switches the single controls. Without a
 * player the input setters do nothing and Sync hides every control.
 */
#include "player/player_control_menu.hpp"

#include "core/instance.hpp"
#include "engine/app/application.hpp"
#include "engine/input/player_input.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::PlayerController::UI {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& control, bool shown) {
    if (engine::GameObject* object = control.Get()) object->SetActive(shown);
}

}  // namespace

// The menu root and both listener tokens are left out on purpose: they belong to the source's
// subscriptions, and a copy destroyed before its own Awake then has nothing to remove.
PlayerControlMenu::PlayerControlMenu(const PlayerControlMenu& other)
    : Behaviour(other),
      inputController(other.inputController),
      MoveJoystick(other.MoveJoystick),
      LookJoystick(other.LookJoystick),
      SwitchPOVButton(other.SwitchPOVButton),
      SprintButton(other.SprintButton),
      JumpButton(other.JumpButton),
      ActiveSettings(other.ActiveSettings),
      MobileControl(other.MobileControl) {}

void PlayerControlMenu::Awake() {
    // Only ever raises the flag, so a panel authored with mobile controls on keeps them on desktop
    // too.
    if (engine::Application::isMobilePlatform()) MobileControl = true;
    if (Instance::Has<Ondravex::UI::MenuManager>()) {
        if (Ondravex::UI::MenuManager* root = Instance::Get<Ondravex::UI::MenuManager>()) {
            // Kept so that OnDestroy removes the listeners from the same root that they were added
            // to.
            menuRoot_ = root;
            shownToken_ = root->OnMenuShowedCallback.AddListener(
                *this, [this](bool anyMenuShown) { HideShow(anyMenuShown); });
            closedToken_ = root->OnMenuClosedCallback.AddListener(
                *this, [this](bool anyMenuShown) { HideShow(anyMenuShown); });
        }
    }
    Instance::Set<PlayerControlMenu>(*this);
    PlayerController::Player* player = Instance::Has<PlayerController::Player>()
                                           ? Instance::Get<PlayerController::Player>()
                                           : nullptr;
    // The menu listeners are already attached here, so the panel still hides and shows with menus
    // when no player exists.
    if (player == nullptr) {
        engine::Log::Error("The control menu found no player; its controls drive nothing", this);
        return;
    }
    inputController = player->Input;
    ActiveSettings = player->Settings.get();
    // Comes last, so the player receives a menu whose input and settings are already filled in.
    player->SetControlMenu(this);
}

void PlayerControlMenu::Start() {
    Sync();
    // Pins the input to its current control scheme, which activity on another device could
    // otherwise change.
    if (PlayerInputController* input = inputController.Get())
        if (engine::PlayerInput* actions = input->Input.Get())
            actions->neverAutoSwitchControlSchemes = true;
}

void PlayerControlMenu::OnDestroy() {
    if (Ondravex::UI::MenuManager* root = menuRoot_.Get()) {
        root->OnMenuShowedCallback.RemoveListener(shownToken_);
        root->OnMenuClosedCallback.RemoveListener(closedToken_);
    }
}

// The argument tells whether any menu is still shown, so closing one of two open menus passes true
// and the panel stays hidden.
void PlayerControlMenu::HideShow(bool anyMenuShown) {
    gameObject().SetActive(!anyMenuShown);
}

// Permissions are read only when this runs, so call it again after changing one. With CanSprint
// false and the rest true, only the sprint button goes.
void PlayerControlMenu::Sync() {
    const ControllerSettings* settings = ActiveSettings.Get();
    const bool on = MobileControl && settings != nullptr;
    // Switching needs two views: with only ThirdPerson enabled the button is hidden.
    SetShown(SwitchPOVButton, on && settings->FirstPerson && settings->ThirdPerson);
    SetShown(SprintButton, on && settings->CanSprint);
    SetShown(JumpButton, on && settings->CanJump);
    SetShown(MoveJoystick, on && settings->CanMove);
    // First-person look governs the look stick in both views.
    SetShown(LookJoystick, on && settings->FirstPersonLook);
}

void PlayerControlMenu::Show() {
    gameObject().SetActive(true);
}

void PlayerControlMenu::Hide() {
    gameObject().SetActive(false);
}

void PlayerControlMenu::VirtualMoveInput(engine::Vector2 virtualMoveDirection) {
    if (PlayerInputController* input = inputController.Get())
        input->MoveInput(virtualMoveDirection);
}

void PlayerControlMenu::VirtualLookInput(engine::Vector2 virtualLookDirection) {
    if (PlayerInputController* input = inputController.Get())
        input->LookInput(virtualLookDirection);
}

void PlayerControlMenu::VirtualJumpInput(bool virtualJumpState) {
    if (PlayerInputController* input = inputController.Get()) input->JumpInput(virtualJumpState);
}

void PlayerControlMenu::VirtualSprintInput(bool virtualSprintState) {
    if (PlayerInputController* input = inputController.Get())
        input->SprintInput(virtualSprintState);
}

// Goes through the player rather than the input component, since a view switch is an action and
// not a stored value.
void PlayerControlMenu::VirtualChangePOVInput() {
    if (Instance::Has<PlayerController::Player>())
        if (PlayerController::Player* player = Instance::Get<PlayerController::Player>())
            player->SwitchPOV();
}

}  // namespace Ondravex::PlayerController::UI
