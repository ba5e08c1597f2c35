#pragma once
// Moves the player in the third-person view: the body turns smoothly toward
// the direction of travel relative to the camera, the body's animator gets
// speed, ground and jump parameters, and the camera orbits the body by yaw
// and pitch. Enabled only while third person is the active view.

#include "core/sequence_player.hpp"
#include "engine/animation/animator_controller.hpp"
#include "player/base_controller.hpp"

namespace Ondravex::PlayerController::ThirdPerson {

class ThirdPersonController : public BaseController {
public:
    ThirdPersonController() = default;
    ThirdPersonController(const ThirdPersonController& other);
    ~ThirdPersonController() override = default;

    // Seconds the body takes to turn toward its direction of travel.
    float RotationSmoothTime = 0.12f;
    // Degrees added to the camera pitch.
    float CameraAngleOverride = 0;

    // The camera behind the body again: its yaw the body's, level.
    void ResetCamera();
    void ResetLocomotionAnim() override;
    // Turns the body to face the point in full 3D, over the duration with a
    // CubicInOut ease, or at once for 0 or less.
    void LookAt(engine::Vector3 position, float duration) override;

    float TargetYaw() const { return _targetYaw; }
    float TargetPitch() const { return _targetPitch; }
    float AnimationBlend() const { return _animationBlend; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnGroundedAnim() override;
    void OnJumpAnim(bool fromRest) override;
    void OnFreeFallAnim() override;
    void GroundedCheck();
    void Move(float deltaTime);
    void CameraRotation(float deltaTime);

    float _targetYaw = 0;
    float _targetPitch = 0;
    float _animationBlend = 0;
    // The body's target yaw, degrees.
    float _targetRotation = 0;
    int _animIDSpeed = engine::AnimatorStringToHash("Speed");
    int _animIDGrounded = engine::AnimatorStringToHash("Grounded");
    int _animIDJump = engine::AnimatorStringToHash("Jump");
    int _animIDFreeFall = engine::AnimatorStringToHash("FreeFall");
    int _animIDMotionSpeed = engine::AnimatorStringToHash("MotionSpeed");
    Ondravex::SequencePlayer rotatePlayer;
    bool lastSprint = false;
    Ondravex::SequencePlayer fovSwitchSequence;
};

// The ready-made third-person controller the rig prefab carries.
class OXThirdPerson : public ThirdPersonController {};

}  // namespace Ondravex::PlayerController::ThirdPerson
