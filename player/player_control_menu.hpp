#pragma once
// The on-screen control panel of phones: the move and look joysticks and the
// sprint, jump and view-switch buttons. Each control shows only while mobile
// controls are on and the player's permissions allow it, and the whole panel
// hides while a menu is open. The widgets' output events are wired to the
// Virtual* setters, which write the player's input.

#include "engine/event/event.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "player/interaction/i_control_menu.hpp"

namespace engine {
class GameObject;
}
namespace Ondravex::UI {
class MenuManager;
}

namespace Ondravex::PlayerController {
class ControllerSettings;
class PlayerInputController;
}  // namespace Ondravex::PlayerController

namespace Ondravex::PlayerController::UI {

class PlayerControlMenu : public engine::Behaviour, public Interactable::IControlMenu {
public:
    PlayerControlMenu() = default;
    // A copy listens to nothing until it is created itself.
    PlayerControlMenu(const PlayerControlMenu& other);
    ~PlayerControlMenu() override = default;

    engine::Ref<PlayerInputController> inputController;
    engine::Ref<engine::GameObject> MoveJoystick;
    engine::Ref<engine::GameObject> LookJoystick;
    engine::Ref<engine::GameObject> SwitchPOVButton;
    engine::Ref<engine::GameObject> SprintButton;
    engine::Ref<engine::GameObject> JumpButton;
    // The player's runtime settings.
    engine::Ref<ControllerSettings> ActiveSettings;
    // Forced on on Android and iPhone.
    bool MobileControl = true;
    bool UsesMobileControl() const override { return MobileControl; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The panel shows exactly while no menu is shown.
    virtual void HideShow(bool anyMenuShown);
    // Each control active only with mobile controls on and its permission given.
    virtual void Sync();
    virtual void Show();
    void Hide();

    void VirtualMoveInput(engine::Vector2 virtualMoveDirection);
    void VirtualLookInput(engine::Vector2 virtualLookDirection);
    void VirtualJumpInput(bool virtualJumpState);
    void VirtualSprintInput(bool virtualSprintState);
    void VirtualChangePOVInput();

private:
    engine::Ref<::Ondravex::UI::MenuManager> menuRoot_;
    engine::ListenerToken shownToken_;
    engine::ListenerToken closedToken_;
};

class OXPlayerControlMenu : public PlayerControlMenu {};

}  // namespace Ondravex::PlayerController::UI
