#pragma once
// The root of the player character. It owns the runtime copy of the movement
// settings that every controller reads, holds the first- and third-person
// bodies and switches between them, and is how the rest of the game steers
// the player from outside: freeze and release, place, respawn, turn toward a
// point, look at a point and shake the camera. It registers itself under
// "Player" and starts early, after the UI root and before the holders, spawn
// points and controls that look it up.
//
// Two freezes stop movement, jumping and look, and the player is frozen
// while either holds (IsFrozen): the owner freeze, Settings->Freeze, which
// rides, cutscenes, dialogue and fishing set through ToggleControl or a
// snapshot; and the menu freeze, held while the UI root reports a menu as
// shown. A menu opening and closing leaves the owner freeze as it found it.

#include <memory>

#include "core/sequence_player.hpp"
#include "engine/event/event.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "player/controller_settings.hpp"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Ondravex::UI {
class MenuManager;
}

namespace Ondravex::PlayerController::FirstPerson {
class FirstPersonController;
}
namespace Ondravex::PlayerController::ThirdPerson {
class ThirdPersonController;
}
namespace Ondravex::PlayerController::UI {
class PlayerControlMenu;
}

namespace Ondravex::PlayerController {

class BaseController;
class PlayerInputController;

// The player's own settings record. Always there; a copied player gets a
// record of its own holding the same values.
class RuntimeSettings {
public:
    RuntimeSettings() : settings_(std::make_unique<ControllerSettings>()) {}
    RuntimeSettings(const RuntimeSettings& other) : RuntimeSettings() {
        settings_->CopyFrom(*other.settings_);
    }
    RuntimeSettings& operator=(const RuntimeSettings&) = delete;

    ControllerSettings* get() const { return settings_.get(); }
    ControllerSettings* operator->() const { return settings_.get(); }
    ControllerSettings& operator*() const { return *settings_; }

private:
    std::unique_ptr<ControllerSettings> settings_;
};

class Player : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -999999;
    // A player below this height is put back where it was created.
    static constexpr float kFallLimit = -400;
    static constexpr float kFallCheckInterval = 3;
    // Seconds of a RotateTo turn.
    static constexpr float kTurnDuration = 1;

    Player() = default;
    Player(const Player& other) = default;
    ~Player() override = default;

    // The authored record; never changed at run time.
    engine::Ref<::Ondravex::PlayerController::ControllerSettings> ControllerSettings;
    engine::Ref<::Ondravex::PlayerController::FirstPerson::FirstPersonController> FirstPerson;
    engine::Ref<::Ondravex::PlayerController::ThirdPerson::ThirdPersonController> ThirdPerson;
    bool IsFirstPerson = false;
    // Raised after every switch of view; true is first person.
    engine::Event<bool> OnPOVChanged;
    // Between Disable and Respawn.
    bool Disabled = false;
    // The runtime copy every reader uses.
    RuntimeSettings Settings;
    float FreeFallCheckTime = 0;
    engine::Vector3 DefaultPosition;
    engine::Quaternion DefaultRotation;
    engine::Ref<BaseController> ActiveController;
    engine::Ref<engine::CharacterController> Controller;
    engine::Ref<PlayerInputController> Input;
    // Set by the on-screen control menu.
    engine::Ref<::Ondravex::PlayerController::UI::PlayerControlMenu> ControlMenu;

    // Frozen by its owner or by an open menu.
    bool IsFrozen() const { return Settings->Freeze || state_.menuFrozen; }
    bool IsMenuFrozen() const { return state_.menuFrozen; }

    void Awake() override;
    void OnApplicationQuit() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Each does nothing when its view is disabled in the settings.
    virtual void SetFirstPerson();
    virtual void SetThirdPerson();
    // Disables lastController, then enables controller, and makes it the active one.
    virtual void SetPOV(BaseController* controller, BaseController* lastController);
    virtual void SwitchPOV();
    // Ignored while a menu is shown or CanSwitchPOV is false.
    virtual void SwitchPOV(bool firstPerson);
    // Move and look to zero, the jump request cleared; sprint stays.
    virtual void ResetInput();
    // Turns to face the point on the horizontal plane over 1 s, movement
    // locked meanwhile; in first person the camera pitch eases to `pitch`.
    // CanMove is given back as the turn found it.
    virtual void RotateTo(engine::Vector3 position, float pitch);
    virtual void SetControlMenu(::Ondravex::PlayerController::UI::PlayerControlMenu* menu);
    virtual void SnapTo(const engine::Transform& point);
    virtual void SnapTo(engine::Vector3 position, engine::Quaternion rotation);
    // The owner freeze: false freezes, true releases.
    virtual void ToggleControl(bool control);
    // The argument is the new value of the permission.
    virtual void DisableSprint(bool canSprint);
    virtual void DisableJump(bool canJump);
    // Freezes the player and switches the rig's parent object off.
    virtual void Disable();
    virtual void Respawn(const engine::Transform& point);
    virtual void Respawn(engine::Vector3 position, engine::Quaternion rotation);
    // Through the current view's controller; the short forms hold 1 s without fades.
    virtual void ShakeCamera(float amplitude, float frequency);
    virtual void ShakeCamera(float amplitude, float frequency, float duration);
    virtual void ShakeCamera(float amplitude, float frequency, float duration,
                             float fadeOutDuration);
    virtual void ShakeCamera(float amplitude, float frequency, float duration,
                             float fadeOutDuration, float fadeInDuration);
    virtual void LookAt(engine::Vector3 position, float duration);
    // With the settings' LookAtDuration.
    void LookAt(const engine::Transform& target);
    void LookAt(const engine::Transform& target, float duration);
    void LookAt(engine::Vector3 position);

private:
    // The object Disable and Respawn switch off and on: the rig's parent, or
    // the player's own object when it hangs nowhere.
    engine::GameObject& RigObject() const;
    void OnMenuToggled(bool anyMenuShown);
    // Speed 0 on the third-person animator when that body is in the scene.
    void StillThirdPersonBody();
    void SyncControlMenu();
    void TidyBodies();

    // Run-time state, which a copy starts afresh.
    struct State {
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) = delete;

        bool hadUIRoot = false;
        bool menuFrozen = false;
        engine::Ref<::Ondravex::UI::MenuManager> menuRoot;
        engine::ListenerToken menuShownToken;
        engine::ListenerToken menuClosedToken;
        // The running RotateTo turn, and the CanMove it found.
        Ondravex::SequencePlayer turn;
        bool turning = false;
        bool turnFoundCanMove = true;
    };
    State state_;
};

// The ready-made player the rig prefab carries.
class OXPlayer : public Player {};

}  // namespace Ondravex::PlayerController
