/*
 * Each Update runs jump and gravity, probes the ground, then moves and turns the body; LateUpdate
 * then aims the camera target. Horizontal travel follows _targetRotation, which persists between
 * frames, while _speed and _verticalVelocity supply its length and the vertical part. The animator
 * only receives results through parameters, and nearly every use of it is skipped when it is
 * unset. LookAt and the field of view change run as sequences beside this, and are stopped on
 * destruction.
 */
#include "player/third_person_controller.hpp"

#include <limits>

#include "core/sequence.hpp"
#include "engine/animation/animator.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/random.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics.hpp"
#include "engine/time/time.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"

namespace Ondravex::PlayerController::ThirdPerson {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr int kJumpRandom = engine::Animator::StringToHash("JumpRandom");
constexpr float kLowest = std::numeric_limits<float>::lowest();
// As yaw bounds these span every finite float, so only the pitch is really held to a range.
constexpr float kHighest = std::numeric_limits<float>::max();
// An animation blend below this is still.
constexpr float kStillBlend = 0.01f;

// Compares squared lengths, so kZeroInput is a squared threshold too.
bool IsZero(Vector2 v) {
    return v.SqrMagnitude() < BaseController::kZeroInput;
}

}  // namespace

// The view angles and heading carry over, but the animation blend, the sprint flag and both
// sequences start fresh. A running turn captures the object that started it, so it must not pass
// to the copy.
ThirdPersonController::ThirdPersonController(const ThirdPersonController& other)
    : BaseController(other),
      RotationSmoothTime(other.RotationSmoothTime),
      CameraAngleOverride(other.CameraAngleOverride),
      _targetYaw(other._targetYaw),
      _targetPitch(other._targetPitch),
      _targetRotation(other._targetRotation) {}

void ThirdPersonController::ResetCamera() {
    engine::GameObject* target = CameraTarget.Get();
    const PlayerController::Player* player = Player.Get();
    if (target == nullptr || player == nullptr) return;
    // The angles are read back from the rotation just set, so the next CameraRotation continues
    // from there instead of jumping to the old view.
    target->transform().SetRotation(player->transform().rotation());
    const Vector3 angles = target->transform().eulerAngles();
    _targetPitch = ClampAngle(angles.x, BottomClamp, TopClamp);
    _targetYaw = ClampAngle(angles.y, kLowest, kHighest);
}

void ThirdPersonController::ResetLocomotionAnim() {
    engine::Animator* anim = Anim.Get();
    if (anim == nullptr) return;
    anim->SetFloat(_animIDSpeed, 0);
    anim->SetBool(_animIDJump, false);
    anim->SetBool(_animIDGrounded, true);
    anim->SetBool(_animIDFreeFall, false);
}

void ThirdPersonController::Update() {
    // GroundedCheck and Move dereference the player, settings and input without testing them, so
    // they rely on this check.
    if (Player.Get() == nullptr || Settings() == nullptr || InputController() == nullptr) return;
    const float deltaTime = engine::Time::deltaTime();
    // This runs before the new ground probe, so Grounded still holds the result of the previous
    // one here.
    JumpAndGravity(deltaTime);
    GroundedCheck();
    Move(deltaTime);
}

void ThirdPersonController::OnGroundedAnim() {
    if (engine::Animator* anim = Anim.Get()) {
        anim->SetBool(_animIDJump, false);
        anim->SetBool(_animIDFreeFall, false);
    }
}

// Jump stays set until OnGroundedAnim or ResetLocomotionAnim clears it. The random value goes in
// first, so it is in place when the flag rises.
void ThirdPersonController::OnJumpAnim(bool /*fromRest*/) {
    if (engine::Animator* anim = Anim.Get()) {
        anim->SetFloat(kJumpRandom, engine::Random::Value());
        anim->SetBool(_animIDJump, true);
    }
}

void ThirdPersonController::OnFreeFallAnim() {
    if (engine::Animator* anim = Anim.Get()) anim->SetBool(_animIDFreeFall, true);
}

void ThirdPersonController::GroundedCheck() {
    const ControllerSettings& settings = *Settings();
    const Vector3 feet = Player->transform().position();
    // A positive offset starts the sphere below the feet and a negative one above: feet at height
    // 2 with an offset of -0.25 start it at 2.25. It is then swept down by GroundedLength.
    const Vector3 probe{feet.x, feet.y - settings.GroundedOffset, feet.z};
    engine::RaycastHit hit;
    Grounded = engine::Physics::SphereCast(probe, settings.GroundedRadius, Vector3::down, hit,
                                           settings.GroundedLength, settings.GroundLayers,
                                           engine::QueryTriggerInteraction::Ignore);
    if (engine::Animator* anim = Anim.Get()) anim->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move(float deltaTime) {
    const ControllerSettings& settings = *Settings();
    const PlayerInputController& input = *InputController();
    engine::Transform& body = Player->transform();
    const bool noInput = IsZero(input.move);

    // Third person runs at sprint speed whether sprinting is allowed or not.
    float targetSpeed = input.sprint ? settings.SprintSpeed : settings.MoveSpeed;
    // Only the target drops to zero. The method carries on, so the body slows down gradually and
    // vertical motion still applies.
    if (noInput || Frozen() || !settings.CanMove) targetSpeed = 0;

    const bool sprinting = input.sprint && !Frozen() && settings.CanMove;
    // The ramp starts only on the frame sprinting changes; restarting it every frame would keep it
    // from progressing. A shift of 0 turns the effect off.
    if (sprinting != lastSprint && settings.TPSprintFOVShift != 0)
        RampFieldOfView(fovSwitchSequence, sprinting, settings.TPSprintFOVShift);
    lastSprint = sprinting;

    engine::CharacterController* mover = Player->Controller.Get();
    const Vector3 velocity = mover != nullptr ? mover->velocity() : Vector3::zero;
    // Height is left out, so a fast fall does not count as running speed.
    const float currentSpeed = Vector3(velocity.x, 0, velocity.z).Magnitude();
    const float inputMagnitude = input.analogMovement ? input.move.Magnitude() : 1;
    // The clamp keeps a long frame from overshooting, since the blend below is an unclamped lerp.
    // At 0.02 s and a change rate of 10 the rate is 0.2, taking a blend of 0 to 1 for a target of
    // 5; at 0.5 s it would be 5 and is cut to 1.
    const float rate = Mathf::Clamp01(deltaTime * settings.SpeedChangeRate);
    EaseSpeed(currentSpeed, targetSpeed, inputMagnitude, rate);

    _animationBlend = Mathf::LerpUnclamped(_animationBlend, targetSpeed, rate);
    // The lerp closes only a share of the gap each frame and would otherwise trail off toward zero
    // without settling.
    if (_animationBlend < kStillBlend) _animationBlend = 0;

    if (!noInput) {
        const Vector3 direction = Vector3(input.move.x, 0, input.move.y).Normalized();
        const engine::GameObject* camera = MainCamera();
        const float cameraYaw = camera != nullptr ? camera->transform().eulerAngles().y : 0;
        // The arguments are x then z, so forward is 0 degrees and right is 90. Pushing right with
        // the camera at yaw 30 gives a heading of 120.
        _targetRotation = Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg + cameraYaw;
        // Damping by angle takes the short way round past 360, and _rotationVelocity must persist
        // between frames for the turn to stay smooth.
        const float yaw = Mathf::SmoothDampAngle(body.eulerAngles().y, _targetRotation,
                                                 _rotationVelocity, RotationSmoothTime, deltaTime);
        body.SetRotation(Quaternion::Euler(0, yaw, 0));
    }

    // Travel uses the target heading and not the body's current yaw, so movement changes direction
    // at once while the body is still turning. With no input the last heading remains, and the
    // body slows down along it.
    const Vector3 travel = Quaternion::Euler(0, _targetRotation, 0) * Vector3::forward;
    if (mover != nullptr)
        mover->Move(travel.Normalized() * (_speed * deltaTime) +
                    Vector3(0, _verticalVelocity * deltaTime, 0));

    if (engine::Animator* anim = Anim.Get()) {
        anim->SetFloat(_animIDSpeed, _animationBlend);
        anim->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

void ThirdPersonController::LateUpdate() {
    CameraRotation(engine::Time::deltaTime());
}

void ThirdPersonController::CameraRotation(float deltaTime) {
    const ControllerSettings* settings = Settings();
    const PlayerInputController* input = InputController();
    if (settings == nullptr || input == nullptr) return;
    if (Frozen() || !settings->ThirdPersonLook) return;

    if (input->look.SqrMagnitude() >= kLookThreshold) {
        // A mouse reports movement already made during the frame, while a stick reports a rate
        // that needs the frame time. A stick value of 100 at LookSpeed 1 over 0.02 s adds 2
        // degrees.
        const float factor = IsCurrentDeviceMouse() ? 1.0f : deltaTime;
        _targetYaw += input->look.x * settings->LookSpeed * factor;
        _targetPitch += input->look.y * settings->LookSpeed * factor;
    }
    _targetYaw = ClampAngle(_targetYaw, kLowest, kHighest);
    _targetPitch = ClampAngle(_targetPitch, BottomClamp, TopClamp);
    // The override is added after the clamp, so the final pitch may pass the limits: 70 with an
    // override of 10 gives 80, while _targetPitch stays at 70.
    if (engine::GameObject* target = CameraTarget.Get())
        target->transform().SetRotation(
            Quaternion::Euler(_targetPitch + CameraAngleOverride, _targetYaw, 0));
}

void ThirdPersonController::LookAt(Vector3 position, float duration) {
    rotatePlayer.Stop();
    PlayerController::Player* player = Player.Get();
    if (player == nullptr) return;
    engine::Transform& body = player->transform();
    const Vector3 toPoint = position - body.position();
    // A point exactly at the body gives no direction to look in, so the current rotation is kept.
    const Quaternion targetRotation =
        toPoint.SqrMagnitude() > 0 ? Quaternion::LookRotation(toPoint) : body.rotation();
    if (duration <= 0) {
        body.SetRotation(targetRotation);
        return;
    }
    const Quaternion startRotation = body.rotation();
    // Both ends of the turn are fixed here, so it does not follow a body that moves meanwhile. The
    // player is looked up again at each step because it may be gone before the turn ends.
    rotatePlayer = Sequence::Start(
        *this, duration, Easing::CubicInOut, [this, startRotation, targetRotation](float t) {
            if (PlayerController::Player* live = Player.Get())
                live->transform().SetRotation(Quaternion::Slerp(startRotation, targetRotation, t));
        });
}

// The turn's callback holds a raw pointer to this controller, so it must not outlive it.
void ThirdPersonController::OnDestroy() {
    rotatePlayer.Stop();
    fovSwitchSequence.Stop();
}

}  // namespace Ondravex::PlayerController::ThirdPerson
