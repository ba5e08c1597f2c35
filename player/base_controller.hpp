#pragma once
// The common base of the two point-of-view controllers: what both read (the
// player, its input and runtime settings), the camera rig of the view, and
// the camera shake. Only the newest shake writes the camera's noise gains, so
// an older shake that is still fading in, holding or fading out changes
// nothing once a newer one has begun.

#include <cstdint>

#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Animator;
class CameraNoise;
class GameObject;
class PlayerInput;
class VirtualCamera;
}  // namespace engine

namespace Ondravex {
class SequencePlayer;
}  // namespace Ondravex

namespace Ondravex::PlayerController {

class ControllerSettings;
class Player;
class PlayerInputController;

class BaseController : public engine::Behaviour {
public:
    // Squared look input below this counts as no look.
    static constexpr float kLookThreshold = 0.01f;
    // A move input whose squared length is below this counts as none.
    static constexpr float kZeroInput = 9.99999944e-11f;

    BaseController(const BaseController& other) = default;
    ~BaseController() override = default;

    engine::Ref<::Ondravex::PlayerController::Player> Player;
    // The body's animator.
    engine::Ref<engine::Animator> Anim;
    // What this view's camera follows and aims with.
    engine::Ref<engine::GameObject> CameraTarget;
    bool Grounded = true;
    // Limits of the camera pitch, degrees.
    float TopClamp = 70;
    float BottomClamp = -30;
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    engine::Ref<engine::CameraNoise> VCamNoise;

    void Awake() override;
    void Start() override;

    virtual void ResetLocomotionAnim() = 0;
    virtual void LookAt(engine::Vector3 position, float duration) = 0;

    // The input-action system's per-player component on the player; null without one.
    engine::PlayerInput* Input() const;
    PlayerInputController* InputController() const;
    // The current control scheme is "KeyboardMouse": look deltas then need no frame time.
    bool IsCurrentDeviceMouse() const;

    // Drives this view's noise gains to (amplitude, frequency): fading in over
    // fadeInDuration when it is positive, holding for duration, then fading
    // out over fadeOutDuration, or stopping at once when that is 0. With the
    // controller's object inactive when the hold ends, the gains stay.
    void ShakeCamera(float amplitude, float frequency);  // 0.3 s
    void ShakeCamera(float amplitude, float frequency, float duration);
    void ShakeCamera(float amplitude, float frequency, float duration, float fadeOutDuration);
    void ShakeCamera(float amplitude, float frequency, float duration, float fadeOutDuration,
                     float fadeInDuration);

    // Wraps once by 360 either way, then clamps.
    static float ClampAngle(float angle, float min, float max);

    // The horizontal speed this frame's move used, and the vertical velocity, m/s.
    float Speed() const { return _speed; }
    float VerticalVelocity() const { return _verticalVelocity; }

protected:
    BaseController() = default;

    // The player's runtime settings; null without a player.
    ControllerSettings* Settings() const;
    // Frozen by its owner or by an open menu.
    bool Frozen() const;
    // The main camera's object, looked up again while there is none.
    engine::GameObject* MainCamera();
    // One frame of jumping and falling, the same for both views. On the
    // ground the fall timer restarts, the vertical velocity is held at no
    // less than the gravity, and a jump asked for while allowed takes off for
    // the jump height (its sound only from rest); in the air the jump timer
    // restarts, the jump asked for is dropped, and gravity pulls. The views
    // animate it through the three hooks.
    void JumpAndGravity(float deltaTime);
    // On the ground, before a jump is considered.
    virtual void OnGroundedAnim() {}
    // Just after take-off; fromRest when the body was not already rising.
    virtual void OnJumpAnim(bool /*fromRest*/) {}
    // Each frame in the air once the fall timer has run out.
    virtual void OnFreeFallAnim() {}
    // Gravity for one frame in the air. Downward speed is held at the
    // terminal velocity.
    void ApplyGravity(float deltaTime);
    // Eases _speed from the body's current horizontal speed toward targetSpeed
    // times inputMagnitude, rate (0 to 1) of the way, to the millimetre per
    // second; within 0.1 m/s of targetSpeed it takes targetSpeed as it is.
    void EaseSpeed(float currentSpeed, float targetSpeed, float inputMagnitude, float rate);
    // Ramps this view's field of view from where it is to the default, widened
    // by shift while sprinting, over the settings' fade in or out. The ramp is
    // the view's own, so a new one stops the last.
    void RampFieldOfView(Ondravex::SequencePlayer& ramp, bool sprinting, float shift);

    float _speed = 0;
    float _rotationVelocity = 0;
    float _verticalVelocity = 0;
    float _terminalVelocity = 53;
    float _jumpTimeoutDelta = 0;
    float _fallTimeoutDelta = 0;
    engine::Ref<engine::GameObject> _mainCamera;
    float _defaultFOV = 60;
    // Counts shakes; the newest one's number.
    std::uint32_t lastCameraShakeID = 0;

private:
    void SetGains(float amplitude, float frequency);
    void EndShake(std::uint32_t id, float amplitude, float frequency, float fadeOutDuration);
};

}  // namespace Ondravex::PlayerController
