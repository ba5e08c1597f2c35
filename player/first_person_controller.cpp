/*
 * Drives the player's body and camera from input, with its tuning read from ControllerSettings.
 * Update sets the walk and run flags, runs jump and gravity, probes the ground and then hands one
 * combined step to the character controller. LateUpdate turns the body for yaw and tilts the
 * camera target for pitch. _targetPitch is the shared record of that tilt: look input, LookAt and
 * NormalizeRotation write it and then call ApplyPitch to show it. RotationClamp narrows look
 * input, while LookAt and NormalizeRotation heed the fixed clamps.
 */
#include "player/first_person_controller.hpp"

#include "core/sequence.hpp"
#include "engine/animation/animator.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"

namespace Ondravex::PlayerController::FirstPerson {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr int kWalk = engine::Animator::StringToHash("Walk");
constexpr int kRun = engine::Animator::StringToHash("Run");
constexpr int kJump = engine::Animator::StringToHash("Jump");

// Below this a travel direction is no direction.
constexpr float kShortestDirection = 1e-5f;

bool IsZero(Vector2 v) {
    return v.SqrMagnitude() < BaseController::kZeroInput;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

FirstPersonController::FirstPersonController(const FirstPersonController& other)
    : BaseController(other), _targetPitch(other._targetPitch), RotationClamp(other.RotationClamp) {}

void FirstPersonController::ResetLocomotionAnim() {
    engine::Animator* anim = Anim.Get();
    if (anim == nullptr) return;
    anim->SetBool(kWalk, false);
    anim->SetBool(kRun, false);
    anim->ResetTrigger(kJump);
}

void FirstPersonController::Update() {
    PlayerController::Player* player = Player.Get();
    const ControllerSettings* settings = Settings();
    const PlayerInputController* input = InputController();
    if (player == nullptr || settings == nullptr || input == nullptr) return;

    if (engine::Animator* anim = Anim.Get()) {
        const bool moving = !Frozen() && settings->CanMove && !IsZero(input->move);
        anim->SetBool(kRun, moving && input->sprint);
        anim->SetBool(kWalk, moving && !input->sprint);
    }
    const float deltaTime = engine::Time::deltaTime();
    // The probe runs before Move, so Grounded describes where the feet stood before this frame's
    // step.
    JumpAndGravity(deltaTime);
    GroundedCheck();
    Move(deltaTime);
}

void FirstPersonController::OnJumpAnim(bool fromRest) {
    if (!fromRest) return;
    if (engine::Animator* anim = Anim.Get()) anim->SetTrigger(kJump);
}

// Settings and Player are dereferenced unchecked here and in Move; Update has returned early if
// either was null.
void FirstPersonController::GroundedCheck() {
    const ControllerSettings& settings = *Settings();
    const Vector3 feet = Player->transform().position();
    // With feet at height 5, an offset of 0.1 and a radius of 0.3, the sphere is centred at 4.9
    // and reaches down to 4.6. Ignoring triggers keeps a door's trigger box from counting as
    // ground.
    const Vector3 probe{feet.x, feet.y - settings.GroundedOffset, feet.z};
    Grounded = engine::Physics::CheckSphere(probe, settings.GroundedRadius, settings.GroundLayers,
                                            engine::QueryTriggerInteraction::Ignore);
}

void FirstPersonController::Move(float deltaTime) {
    const ControllerSettings& settings = *Settings();
    const PlayerInputController& input = *InputController();
    engine::Transform& body = Player->transform();
    const bool noInput = IsZero(input.move);

    float targetSpeed =
        input.sprint && settings.CanSprint ? settings.SprintSpeed : settings.MoveSpeed;
    if (Frozen() || !settings.CanMove || noInput) targetSpeed = 0;

    // The view widens whenever sprint is held and the player may move, allowed to sprint or not.
    const bool sprinting = input.sprint && !Frozen() && settings.CanMove;
    // Compared with the last frame, so the ramp starts once per change and isn't restarted on each
    // frame in between.
    if (sprinting != lastSprint && settings.FPSprintFOVShift != 0)
        RampFieldOfView(fovSwitchSequence, sprinting, settings.FPSprintFOVShift);
    lastSprint = sprinting;

    engine::CharacterController* mover = Player->Controller.Get();
    // Vertical speed is dropped so that falling doesn't count as walking speed.
    const float currentSpeed = mover != nullptr ? Flat(mover->velocity()).Magnitude() : 0;
    const float inputMagnitude = input.analogMovement ? input.move.Magnitude() : 1;
    EaseSpeed(currentSpeed, targetSpeed, inputMagnitude,
              Mathf::Clamp01(deltaTime * settings.SpeedChangeRate));

    Vector3 direction = Vector3::zero;
    // Normalizing keeps diagonals from being faster: an input of (1, 1) has length 1.41 but gives
    // a direction of length 1. How far a stick is pushed enters through inputMagnitude instead.
    // With no input the direction stays zero, so sideways motion ends at once, whatever _speed
    // still holds.
    if (!noInput) {
        const Vector3 sum = body.right() * input.move.x + body.forward() * input.move.y;
        if (sum.Magnitude() >= kShortestDirection) direction = sum.Normalized();
    }
    if (mover != nullptr)
        mover->Move(direction * (_speed * deltaTime) +
                    Vector3(0, _verticalVelocity * deltaTime, 0));
}

void FirstPersonController::LateUpdate() {
    CameraRotation(engine::Time::deltaTime());
}

void FirstPersonController::CameraRotation(float deltaTime) {
    const ControllerSettings* settings = Settings();
    const PlayerInputController* input = InputController();
    if (settings == nullptr || input == nullptr) return;
    if (Frozen() || !settings->FirstPersonLook) return;
    if (input->look.SqrMagnitude() < kLookThreshold) return;

    // Mouse input is applied as it comes, other input as a rate per second. With a look of 3 and a
    // LookSpeed of 2, the mouse turns 6 degrees this frame, and another device 0.12 at a frame
    // time of 0.02.
    const float factor = IsCurrentDeviceMouse() ? 1.0f : deltaTime;
    engine::Transform& body = Player->transform();

    float gate = 1;
    if (RotationClamp.LimitYaw) {
        const Vector3 facing = Flat(body.forward()).Normalized();
        // The side matters as well as the angle: with a YawAngle of 30 and the body 32 degrees out
        // on the positive side, a positive look.x is blocked and a negative one passes.
        const float away = Vector3::SignedAngle(RotationClamp.YawDirection, facing, Vector3::up);
        // Turning further out is blocked at the cone's edge; turning back never is.
        if (Mathf::Sign(away) == Mathf::Sign(input->look.x) &&
            Mathf::Abs(away) >= RotationClamp.YawAngle)
            gate = 0;
    }
    float low = BottomClamp;
    float high = TopClamp;
    // The limit can narrow the fixed clamps but never widen them.
    if (RotationClamp.LimitPitch) {
        low = Mathf::Max(low, RotationClamp.PitchAngleMin);
        high = Mathf::Min(high, RotationClamp.PitchAngleMax);
    }

    _rotationVelocity = gate * input->look.x * settings->LookSpeed * factor;
    _targetPitch =
        ClampAngle(_targetPitch + input->look.y * settings->LookSpeed * factor, low, high);
    ApplyPitch();
    body.Rotate(Vector3::up, _rotationVelocity, engine::Space::Self);
}

void FirstPersonController::ApplyPitch() {
    if (engine::GameObject* target = CameraTarget.Get())
        target->transform().SetLocalRotation(Quaternion::Euler(_targetPitch, 0, 0));
}

void FirstPersonController::LookAt(Vector3 position, float duration) {
    rotatePlayer.Stop();
    PlayerController::Player* player = Player.Get();
    if (player == nullptr) return;
    engine::Transform& body = player->transform();

    const engine::GameObject* target = CameraTarget.Get();
    const Vector3 eye = target != nullptr ? target->transform().position() : body.position();
    const Vector3 toPoint = position - eye;
    // The angle to the level plane has no sign. A point one unit ahead and one above the eye gives
    // 45, which becomes -45 because positive pitch looks down.
    float pitch = Vector3::Angle(toPoint, Vector3::ProjectOnPlane(toPoint, body.up()));
    if (Vector3::Dot(toPoint, body.up()) > 0) pitch = -pitch;
    const float targetPitch = ClampAngle(pitch, BottomClamp, TopClamp);

    const Vector3 level = Flat(position - body.position());
    // A point straight above or below leaves no heading to look along, so the body keeps its
    // rotation.
    const Quaternion targetRotation =
        level.SqrMagnitude() > 0 ? Quaternion::LookRotation(level) : body.rotation();

    if (duration <= 0) {
        body.SetRotation(targetRotation);
        _targetPitch = targetPitch;
        // Without look input the late update leaves the camera alone, so the
        // tilt is applied here or not until the player next moves the view.
        ApplyPitch();
        return;
    }
    const Quaternion startRotation = body.rotation();
    const float startPitch = _targetPitch;
    rotatePlayer = Sequence::Start(
        *this, duration, Easing::CubicInOut,
        [this, startRotation, targetRotation, startPitch, targetPitch](float t) {
            // The player is fetched again at each step because it may be gone before the turn
            // ends.
            if (PlayerController::Player* live = Player.Get())
                live->transform().SetRotation(Quaternion::Slerp(startRotation, targetRotation, t));
            _targetPitch = Mathf::LerpUnclamped(startPitch, targetPitch, Mathf::Clamp01(t));
            ApplyPitch();
        });
}

void FirstPersonController::LimitRotation(const FirstPersonRotationLimit& limit) {
    RotationClamp = limit;
}

void FirstPersonController::LimitRotation(const FirstPersonRotationLimit& limit,
                                          FirstPersonRotationLimit& lastSnapshot) {
    // The copy has to come before the overwrite. Since limit is a reference, passing the same
    // object for both would leave the old limit in force.
    lastSnapshot = RotationClamp.GetSnapshot();
    LimitRotation(limit);
}

void FirstPersonController::LimitRotation(bool limitYaw, bool limitPitch, float yawAngle,
                                          float pitchAngle) {
    RotationClamp.LimitPitch = limitPitch;
    RotationClamp.LimitYaw = limitYaw;
    RotationClamp.YawAngle = yawAngle;
    // At a pitch of 10 with a pitchAngle of 20 the window is -10 to 30, cut short where it passes
    // a fixed clamp.
    RotationClamp.PitchAngleMin = Mathf::Max(BottomClamp, _targetPitch - pitchAngle);
    RotationClamp.PitchAngleMax = Mathf::Min(_targetPitch + pitchAngle, TopClamp);
    const PlayerController::Player* player = Player.Get();
    const Vector3 facing =
        player != nullptr ? player->transform().forward() : transform().forward();
    // The heading is stored once, so the cone stays put while the body turns inside it.
    RotationClamp.YawDirection = Flat(facing);
}

void FirstPersonController::LimitRotation(bool limitYaw, bool limitPitch, float yawAngle,
                                          float pitchAngle,
                                          FirstPersonRotationLimit& lastSnapshot) {
    lastSnapshot = RotationClamp.GetSnapshot();
    LimitRotation(limitYaw, limitPitch, yawAngle, pitchAngle);
}

// Just the switches are cleared; the angles stay stored and have no effect until a switch is set
// again.
void FirstPersonController::UnlimitRotation() {
    RotationClamp.LimitPitch = false;
    RotationClamp.LimitYaw = false;
}

void FirstPersonController::NormalizeRotation(float targetPitch) {
    normalizeSequence_.Stop();
    const float startPitch = _targetPitch;
    normalizeSequence_ =
        Sequence::Start(*this, PlayerController::Player::kTurnDuration, Easing::QuadOut,
                        [this, startPitch, targetPitch](float t) {
                            _targetPitch = ClampAngle(
                                Mathf::LerpUnclamped(startPitch, targetPitch, Mathf::Clamp01(t)),
                                BottomClamp, TopClamp);
                            ApplyPitch();
                        });
}

// The step functions capture this, so none may run on after the controller is destroyed.
void FirstPersonController::OnDestroy() {
    rotatePlayer.Stop();
    fovSwitchSequence.Stop();
    normalizeSequence_.Stop();
}

}  // namespace Ondravex::PlayerController::FirstPerson
