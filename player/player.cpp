/*
 * Runs the player rig around two bodies, one for each point of view. Awake copies the settings and
 * Start picks the opening view; from then on each change of view goes through SetFirstPerson or
 * SetThirdPerson, which end in SetPOV and announce the result. Camera looks go to the active
 * controller, while turns, snaps and the fall check move the player's own transform. Freezing has
 * two separate sources, ToggleControl and open menus, and both finish by syncing the control menu.
 */
#include "player/player.hpp"

#include "core/delay.hpp"
#include "core/instance.hpp"
#include "core/sequence.hpp"
#include "engine/animation/animator.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/time/time.hpp"
#include "player/first_person_controller.hpp"
#include "player/player_control_menu.hpp"
#include "player/player_input_controller.hpp"
#include "player/third_person_controller.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::PlayerController {

namespace {

using FirstPersonBody = FirstPerson::FirstPersonController;
using ThirdPersonBody = ThirdPerson::ThirdPersonController;

constexpr float kShortShakeDuration = 1;
constexpr int kSpeed = engine::Animator::StringToHash("Speed");

// A body that is there to be used: alive and not on its way out.
template <class T>
T* Live(const engine::Ref<T>& body) {
    T* live = body.Get();
    return live != nullptr && !live->IsDestroying() ? live : nullptr;
}

}  // namespace

void Player::Awake() {
    // The starting pose is kept as the place Update returns a fallen player to.
    DefaultPosition = transform().position();
    DefaultRotation = transform().rotation();
    Controller = GetComponent<engine::CharacterController>();
    if (const PlayerController::ControllerSettings* authored = ControllerSettings.Get()) {
        // Later changes to CanMove, Freeze, CanSprint and the like are made on this copy, not on
        // the authored settings. It must precede the view checks below, which read the copied
        // values.
        Settings->CopyFrom(*authored);
    } else {
        engine::Log::Error("The player has no controller settings; it moves with the defaults",
                           this);
    }
    Input = GetComponent<PlayerInputController>();
    Instance::Set<Player>(*this);
    if (!Settings->FirstPerson && Settings->DestroyUnusedPOV)
        if (FirstPersonBody* body = FirstPerson.Get()) engine::Destroy(&body->gameObject());
    if (!Settings->ThirdPerson && Settings->DestroyUnusedPOV)
        if (ThirdPersonBody* body = ThirdPerson.Get()) engine::Destroy(&body->gameObject());
}

void Player::OnApplicationQuit() {
    if (engine::InputActionAsset* actions = Settings->InputAsset.Get()) actions->Disable();
}

void Player::Start() {
    Ondravex::UI::MenuManager* root = nullptr;
    if (Instance::Has<Ondravex::UI::MenuManager>())
        root = Instance::Get<Ondravex::UI::MenuManager>();
    state_.hadUIRoot = root != nullptr;
    if (root != nullptr) {
        state_.menuRoot = root;
        // Both events share one handler and pass the same flag, so a close event that carries true
        // leaves the player frozen.
        state_.menuShownToken = root->OnMenuShowedCallback.AddListener(
            *this, [this](bool anyMenuShown) { OnMenuToggled(anyMenuShown); });
        state_.menuClosedToken = root->OnMenuClosedCallback.AddListener(
            *this, [this](bool anyMenuShown) { OnMenuToggled(anyMenuShown); });
    }

    const FirstPersonBody* first = Live(FirstPerson);
    const ThirdPersonBody* third = Live(ThirdPerson);
    // With both views usable and exactly one body active in the scene, that body decides the
    // opening view. If both or neither are active, the scene gives no answer and first person
    // wins.
    if (Settings->FirstPerson && Settings->ThirdPerson && first != nullptr && third != nullptr &&
        first->gameObject().activeSelf() != third->gameObject().activeSelf()) {
        if (first->gameObject().activeSelf()) {
            SetFirstPerson();
        } else {
            SetThirdPerson();
        }
    } else if (Settings->FirstPerson) {
        SetFirstPerson();
    } else {
        SetThirdPerson();
    }
}

void Player::Update() {
    FreeFallCheckTime += engine::Time::deltaTime();
    if (FreeFallCheckTime < kFallCheckInterval) return;
    // Starts again from zero rather than carrying the remainder over, so checks are at least one
    // full interval apart.
    FreeFallCheckTime = 0;
    if (transform().position().y < kFallLimit) SnapTo(DefaultPosition, DefaultRotation);
}

void Player::OnDestroy() {
    // The running turn's callbacks use this player, so it is stopped before the player goes away.
    state_.turn.Stop();
    if (Ondravex::UI::MenuManager* root = state_.menuRoot.Get()) {
        root->OnMenuShowedCallback.RemoveListener(state_.menuShownToken);
        root->OnMenuClosedCallback.RemoveListener(state_.menuClosedToken);
    }
}

// Leaves the current view alone when first person is switched off or its body is gone. Otherwise
// OnPOVChanged fires even if first person was already active.
void Player::SetFirstPerson() {
    if (!Settings->FirstPerson) return;
    FirstPersonBody* first = Live(FirstPerson);
    if (first == nullptr) return;
    ThirdPersonBody* third = Live(ThirdPerson);
    IsFirstPerson = true;
    first->gameObject().SetActive(true);
    if (Settings->ThirdPerson && third != nullptr) third->gameObject().SetActive(false);
    // With no third-person body, the first one is passed in both roles. The casts give the two
    // branches a common type.
    SetPOV(first, third != nullptr ? static_cast<BaseController*>(third) : first);
    OnPOVChanged.Invoke(true);
}

void Player::SetThirdPerson() {
    if (!Settings->ThirdPerson) return;
    ThirdPersonBody* third = Live(ThirdPerson);
    if (third == nullptr) return;
    FirstPersonBody* first = Live(FirstPerson);
    if (Settings->RecenterTPCameraOnPOVSwitch) third->ResetCamera();
    IsFirstPerson = false;
    third->gameObject().SetActive(true);
    if (Settings->FirstPerson && first != nullptr) first->gameObject().SetActive(false);
    SetPOV(third, first != nullptr ? static_cast<BaseController*>(first) : third);
    OnPOVChanged.Invoke(false);
}

void Player::SetPOV(BaseController* controller, BaseController* lastController) {
    // Disabling comes first because both arguments may be the same controller, which must end up
    // enabled.
    if (lastController != nullptr) lastController->SetEnabled(false);
    if (controller != nullptr) controller->SetEnabled(true);
    ActiveController = controller;
}

void Player::SwitchPOV() {
    SwitchPOV(!IsFirstPerson);
}

// Ignored while a menu is showing or when switching is not allowed.
void Player::SwitchPOV(bool firstPerson) {
    if (const Ondravex::UI::MenuManager* root = state_.menuRoot.Get();
        root != nullptr && root->HasMenuShowed())
        return;
    if (!Settings->CanSwitchPOV) return;
    if (firstPerson) {
        SetFirstPerson();
    } else {
        SetThirdPerson();
    }
    // Queued even when the setter above changed nothing, for example because the requested view is
    // switched off.
    Delay::NextFrame(*this, [this] { TidyBodies(); });
}

void Player::TidyBodies() {
    if (!Settings->FirstPerson)
        if (FirstPersonBody* body = FirstPerson.Get()) body->gameObject().SetActive(false);
    if (!Settings->ThirdPerson)
        if (ThirdPersonBody* body = ThirdPerson.Get()) body->gameObject().SetActive(false);
}

void Player::ResetInput() {
    PlayerInputController* input = Input.Get();
    if (input == nullptr) return;
    input->move = engine::Vector2::zero;
    input->look = engine::Vector2::zero;
    input->jump = false;
}

// Turns the player to face a point over kTurnDuration with movement held off. Only the heading
// comes from the point; pitch goes to the first-person body and is unused in third person.
void Player::RotateTo(engine::Vector3 position, float pitch) {
    // A turn begun during another gives back what the first one found.
    const bool found = state_.turning ? state_.turnFoundCanMove : Settings->CanMove;
    state_.turn.Stop();
    state_.turning = true;
    // Say CanMove is true: the first turn stores true and clears it. A second turn begun midway
    // sees false in CanMove but takes the stored true, so movement returns when it ends.
    state_.turnFoundCanMove = found;
    Settings->CanMove = false;

    if (IsFirstPerson)
        if (FirstPersonBody* first = Live(FirstPerson)) first->NormalizeRotation(pitch);

    engine::Vector3 level = position - transform().position();
    // Height is dropped so the body stays upright. From the origin, a point at (3, 5, 4) gives (3,
    // 0, 4); a point straight overhead gives zero length, which has no direction, so the current
    // rotation is kept.
    level.y = 0;
    const engine::Quaternion start = transform().rotation();
    const engine::Quaternion target =
        level.SqrMagnitude() > 0 ? engine::Quaternion::LookRotation(level) : start;

    engine::Ref<engine::GameObject> cameraTarget;
    engine::Quaternion cameraRotation;
    if (!IsFirstPerson)
        if (const ThirdPersonBody* third = Live(ThirdPerson);
            third != nullptr && third->CameraTarget) {
            cameraTarget = third->CameraTarget;
            // Put back on every step of the turn, so the third-person camera target holds its
            // direction while the player rotates.
            cameraRotation = cameraTarget->transform().rotation();
        }

    state_.turn = Sequence::Start(
        *this, kTurnDuration, Easing::QuadOut,
        [this, start, target, cameraTarget, cameraRotation](float t) {
            transform().SetRotation(engine::Quaternion::Lerp(start, target, t));
            // Held as a Ref and looked up each step, since the camera target may be destroyed
            // during the turn.
            if (engine::GameObject* camera = cameraTarget.Get())
                camera->transform().SetRotation(cameraRotation);
        },
        [this] {
            state_.turning = false;
            // Overwrites anything written to CanMove while the turn was running.
            Settings->CanMove = state_.turnFoundCanMove;
        });
}

void Player::SetControlMenu(UI::PlayerControlMenu* menu) {
    ControlMenu = menu;
}

void Player::SnapTo(const engine::Transform& point) {
    SnapTo(point.position(), point.rotation());
}

void Player::SnapTo(engine::Vector3 position, engine::Quaternion rotation) {
    transform().SetPositionAndRotation(position, rotation);
}

void Player::ToggleControl(bool control) {
    // Kept apart from menuFrozen, so closing a menu does not undo a freeze requested here.
    Settings->Freeze = !control;
    if (!control) StillThirdPersonBody();
    SyncControlMenu();
}

void Player::OnMenuToggled(bool anyMenuShown) {
    state_.menuFrozen = anyMenuShown;
    if (anyMenuShown) StillThirdPersonBody();
    SyncControlMenu();
}

// Zeroes the animator's Speed so a frozen body does not keep the last value it was given. A body
// inactive in the hierarchy is skipped.
void Player::StillThirdPersonBody() {
    if (!Settings->ThirdPerson) return;
    const ThirdPersonBody* third = Live(ThirdPerson);
    if (third == nullptr || !third->gameObject().activeInHierarchy()) return;
    if (engine::Animator* anim = third->Anim.Get()) anim->SetFloat(kSpeed, 0);
}

void Player::SyncControlMenu() {
    if (UI::PlayerControlMenu* menu = ControlMenu.Get()) menu->Sync();
}

// The argument becomes the new CanSprint: true permits sprinting and false forbids it.
void Player::DisableSprint(bool canSprint) {
    Settings->CanSprint = canSprint;
    SyncControlMenu();
}

// Takes its argument in the same sense as DisableSprint: true permits jumping.
void Player::DisableJump(bool canJump) {
    Settings->CanJump = canJump;
    SyncControlMenu();
}

// Goes up one level only; a player without a parent is its own rig.
engine::GameObject& Player::RigObject() const {
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void Player::Disable() {
    Disabled = true;
    // Must run before the rig is deactivated, because StillThirdPersonBody skips a body that is
    // not active in the hierarchy.
    ToggleControl(false);
    RigObject().SetActive(false);
}

void Player::Respawn(const engine::Transform& point) {
    Respawn(point.position(), point.rotation());
}

// Undoes Disable, waking the rig before placing it. Only the ToggleControl freeze is lifted; one
// held by an open menu stays.
void Player::Respawn(engine::Vector3 position, engine::Quaternion rotation) {
    Disabled = false;
    RigObject().SetActive(true);
    SnapTo(position, rotation);
    ToggleControl(true);
}

void Player::ShakeCamera(float amplitude, float frequency) {
    // The shorter overloads all end in the five-argument one; here the shake lasts 1 with no fade
    // in or out.
    ShakeCamera(amplitude, frequency, kShortShakeDuration, 0, 0);
}

void Player::ShakeCamera(float amplitude, float frequency, float duration) {
    ShakeCamera(amplitude, frequency, duration, 0, 0);
}

void Player::ShakeCamera(float amplitude, float frequency, float duration, float fadeOutDuration) {
    ShakeCamera(amplitude, frequency, duration, fadeOutDuration, 0);
}

void Player::ShakeCamera(float amplitude, float frequency, float duration, float fadeOutDuration,
                         float fadeInDuration) {
    // Chosen by IsFirstPerson, whereas LookAt uses ActiveController, which is set only once a view
    // has been selected.
    BaseController* view = IsFirstPerson ? static_cast<BaseController*>(FirstPerson.Get())
                                         : static_cast<BaseController*>(ThirdPerson.Get());
    if (view != nullptr)
        view->ShakeCamera(amplitude, frequency, duration, fadeOutDuration, fadeInDuration);
}

void Player::LookAt(engine::Vector3 position, float duration) {
    if (BaseController* view = ActiveController.Get()) view->LookAt(position, duration);
}

void Player::LookAt(const engine::Transform& target) {
    // The position is read once, so a target that moves afterwards is not followed.
    LookAt(target.position(), Settings->LookAtDuration);
}

void Player::LookAt(const engine::Transform& target, float duration) {
    LookAt(target.position(), duration);
}

void Player::LookAt(engine::Vector3 position) {
    LookAt(position, Settings->LookAtDuration);
}

}  // namespace Ondravex::PlayerController
