#pragma once
// Moves the player in the first-person view: walking, sprinting with a wider
// view, jumping, its own gravity and a ground probe, and mouse or touch look
// with a pitch clamp. It carries the look limits the fishing rod imposes, the
// timed look-at and the pitch easing Player::RotateTo uses. Enabled only
// while first person is the active view.

#include "core/sequence_player.hpp"
#include "player/base_controller.hpp"
#include "player/first_person_rotation_limit.hpp"

namespace Ondravex::PlayerController::FirstPerson {

class FirstPersonController : public BaseController {
public:
    FirstPersonController() = default;
    FirstPersonController(const FirstPersonController& other);
    ~FirstPersonController() override = default;

    void ResetLocomotionAnim() override;
    // Turns the body toward the point (height ignored) and the camera pitch to
    // it, over the duration with a CubicInOut ease, or at once for 0 or less.
    void LookAt(engine::Vector3 position, float duration) override;

    void LimitRotation(const FirstPersonRotationLimit& limit);
    // The same, handing a copy of the limit it replaces back first.
    void LimitRotation(const FirstPersonRotationLimit& limit,
                       FirstPersonRotationLimit& lastSnapshot);
    // Yaw within ±yawAngle of where the body faces now, pitch within
    // ±pitchAngle of the current pitch (inside the clamps).
    void LimitRotation(bool limitYaw, bool limitPitch, float yawAngle, float pitchAngle);
    void LimitRotation(bool limitYaw, bool limitPitch, float yawAngle, float pitchAngle,
                       FirstPersonRotationLimit& lastSnapshot);
    void UnlimitRotation();
    const FirstPersonRotationLimit& RotationLimit() const { return RotationClamp; }

    // Degrees; positive looks down.
    float GetPitch() const { return _targetPitch; }
    // Eases the pitch to targetPitch over 1 s.
    void NormalizeRotation(float targetPitch);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnJumpAnim(bool fromRest) override;
    void GroundedCheck();
    void Move(float deltaTime);
    void CameraRotation(float deltaTime);
    void ApplyPitch();

    float _targetPitch = 0;
    Ondravex::SequencePlayer rotatePlayer;
    FirstPersonRotationLimit RotationClamp;
    bool lastSprint = false;
    Ondravex::SequencePlayer fovSwitchSequence;
    Ondravex::SequencePlayer normalizeSequence_;
};

// The ready-made first-person controller the rig prefab carries.
class OXFirstPerson : public FirstPersonController {};

}  // namespace Ondravex::PlayerController::FirstPerson
