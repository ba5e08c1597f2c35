/*
 * Runs the vertical motion, speed easing, field-of-view ramps and camera shake shared by the
 * player's views. Settings and input are fetched through Player on each call, so a change to the
 * runtime settings takes effect at once; the terminal velocity and default field of view are
 * instead copied in Awake. Start arms the jump and fall timers, which JumpAndGravity then counts
 * down. Shakes run on through delayed callbacks that share one counter: each callback keeps the
 * number it started with and does nothing once the counter has moved on.
 */
#include "player/base_controller.hpp"

#include "core/delay.hpp"
#include "core/sequence.hpp"
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/input/player_input.hpp"
#include "engine/math/mathf.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_input_controller.hpp"
#include "player/player_sound.hpp"

namespace Ondravex::PlayerController {

namespace {

constexpr float kDefaultControllerShake = 0.3f;
// Compared with the scheme's name as a whole, so a renamed scheme would no longer count as a
// mouse.
constexpr const char* kMouseScheme = "KeyboardMouse";

}  // namespace

void BaseController::Awake() {
    if (!_mainCamera) {
        if (engine::Camera* main = engine::Camera::main()) _mainCamera = &main->gameObject();
    }
    // Either sign may be authored: 15 and -15 both store 15, which ApplyGravity negates for its
    // limit. A later change to the setting does not reach this copy.
    if (const ControllerSettings* settings = Settings())
        _terminalVelocity = engine::Mathf::Abs(settings->TerminalVelocity);
    // The lens is read before this controller has ramped it, because RampFieldOfView returns to
    // this value when sprinting ends. Without a camera the default of 60 stays.
    if (engine::VirtualCamera* camera = VirtualCamera.Get()) {
        VCamNoise = camera->GetComponent<engine::CameraNoise>();
        _defaultFOV = camera->Lens.FieldOfView;
    }
}

// The jump timer starts full, so the first jump has to wait until JumpTimeout has been counted
// down on the ground.
void BaseController::Start() {
    if (const ControllerSettings* settings = Settings()) {
        _jumpTimeoutDelta = settings->JumpTimeout;
        _fallTimeoutDelta = settings->FallTimeout;
    }
}

engine::PlayerInput* BaseController::Input() const {
    const PlayerInputController* input = InputController();
    return input != nullptr ? input->Input.Get() : nullptr;
}

PlayerInputController* BaseController::InputController() const {
    const PlayerController::Player* player = Player.Get();
    return player != nullptr ? player->Input.Get() : nullptr;
}

bool BaseController::IsCurrentDeviceMouse() const {
    const engine::PlayerInput* input = Input();
    return input != nullptr && input->currentControlScheme() == kMouseScheme;
}

ControllerSettings* BaseController::Settings() const {
    const PlayerController::Player* player = Player.Get();
    return player != nullptr ? player->Settings.get() : nullptr;
}

// A missing player counts as frozen, so a caller that tests this first refuses the action.
bool BaseController::Frozen() const {
    const PlayerController::Player* player = Player.Get();
    return player == nullptr || player->IsFrozen();
}

engine::GameObject* BaseController::MainCamera() {
    if (!_mainCamera) {
        if (engine::Camera* main = engine::Camera::main()) _mainCamera = &main->gameObject();
    }
    return _mainCamera.Get();
}

// Needs a player with settings and an input controller, since both are dereferenced unchecked;
// callers must make sure of them first.
void BaseController::JumpAndGravity(float deltaTime) {
    const ControllerSettings& settings = *Settings();
    PlayerInputController& input = *InputController();
    if (Grounded) {
        _fallTimeoutDelta = settings.FallTimeout;
        OnGroundedAnim();
        // Gravity is negative, so this limits the downward speed left over from a fall: with -15,
        // landing at -20 becomes -15 while -3 stays. The velocity is not zeroed, and a rising body
        // is left alone.
        if (_verticalVelocity < settings.Gravity) _verticalVelocity = settings.Gravity;
        if (input.jump && _jumpTimeoutDelta <= 0 && !Frozen() && settings.CanJump) {
            // The jump timer is rearmed only in the air, so a body still grounded on the frame
            // after take-off can pass the test again. Its velocity is then positive, and the sound
            // is not repeated.
            const bool fromRest = _verticalVelocity <= 0;
            if (fromRest)
                PlayPlayerSound(settings.JumpSound, transform().position(), settings.PlaySoundIn3D);
            // The take-off speed that gravity uses up exactly at the jump height: with height 1.2
            // and gravity -15, the root of 36 gives 6 m/s. Gravity has to be negative for the root
            // to exist.
            _verticalVelocity = engine::Mathf::Sqrt(settings.JumpHeight * -2.0f * settings.Gravity);
            OnJumpAnim(fromRest);
        }
        if (_jumpTimeoutDelta >= 0) _jumpTimeoutDelta -= deltaTime;
        return;
    }
    _jumpTimeoutDelta = settings.JumpTimeout;
    if (_fallTimeoutDelta >= 0) {
        _fallTimeoutDelta -= deltaTime;
    } else {
        OnFreeFallAnim();
    }
    // Dropped in the air so that a press made there does not fire on landing.
    input.jump = false;
    ApplyGravity(deltaTime);
}

void BaseController::ApplyGravity(float deltaTime) {
    const ControllerSettings* settings = Settings();
    // With gravity switched off the vertical velocity is kept, not cleared, so a rising or falling
    // body carries on at its speed.
    if (settings == nullptr || !settings->UseGravity) return;
    _verticalVelocity += settings->Gravity * deltaTime;
    if (_verticalVelocity < -_terminalVelocity) _verticalVelocity = -_terminalVelocity;
}

// With a current speed of 0, a target of 4, a magnitude of 1 and a rate of 0.2, the result is 0.8.
// The blend is unclamped, so a rate above 1 would overshoot. The 0.1 band lies around the unscaled
// target: at magnitude 0.5 the speed settles near 2 through the blend and never reaches the snap
// to 4.
void BaseController::EaseSpeed(float currentSpeed, float targetSpeed, float inputMagnitude,
                               float rate) {
    constexpr float kSpeedOffset = 0.1f;
    if (currentSpeed < targetSpeed - kSpeedOffset || currentSpeed > targetSpeed + kSpeedOffset) {
        const float blended =
            engine::Mathf::LerpUnclamped(currentSpeed, targetSpeed * inputMagnitude, rate);
        _speed = engine::Mathf::Round(blended * 1000.0f) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }
}

void BaseController::RampFieldOfView(Ondravex::SequencePlayer& ramp, bool sprinting, float shift) {
    const ControllerSettings& settings = *Settings();
    // Stopped before the lens is read, so the new ramp starts from the value the old one reached
    // and the two do not write in turn. With a default of 60 and a shift of 5, a sprint broken off
    // at 63 ramps from 63 back to 60.
    ramp.Stop();
    engine::VirtualCamera* camera = VirtualCamera.Get();
    if (camera == nullptr) return;
    const float from = camera->Lens.FieldOfView;
    const float to = sprinting ? _defaultFOV + shift : _defaultFOV;
    const float duration =
        sprinting ? settings.SprintFOVShiftFadeIn : settings.SprintFOVShiftFadeOut;
    ramp = Sequence::Start(*this, duration, Easing::SineInOut, [this, from, to](float t) {
        // Looked up again at each step, because the camera may go away while the ramp runs.
        if (engine::VirtualCamera* live = VirtualCamera.Get())
            live->Lens.FieldOfView =
                engine::Mathf::LerpUnclamped(from, to, engine::Mathf::Clamp01(t));
    });
}

void BaseController::ShakeCamera(float amplitude, float frequency) {
    ShakeCamera(amplitude, frequency, kDefaultControllerShake, 0, 0);
}

void BaseController::ShakeCamera(float amplitude, float frequency, float duration) {
    ShakeCamera(amplitude, frequency, duration, 0, 0);
}

void BaseController::ShakeCamera(float amplitude, float frequency, float duration,
                                 float fadeOutDuration) {
    ShakeCamera(amplitude, frequency, duration, fadeOutDuration, 0);
}

void BaseController::ShakeCamera(float amplitude, float frequency, float duration,
                                 float fadeOutDuration, float fadeInDuration) {
    // Taking a new number silences the callbacks of every earlier shake, whichever phase they are
    // in.
    const std::uint32_t id = ++lastCameraShakeID;
    if (fadeInDuration > 0) {
        const engine::CameraNoise* noise = VCamNoise.Get();
        // Fading from the present gains, not from zero, avoids a jump when this shake takes over
        // from another.
        const float fromAmplitude = noise != nullptr ? noise->AmplitudeGain : 0;
        const float fromFrequency = noise != nullptr ? noise->FrequencyGain : 0;
        Sequence::Start(
            *this, fadeInDuration, Easing::Linear,
            [this, id, fromAmplitude, fromFrequency, amplitude, frequency](float t) {
                if (id != lastCameraShakeID) return;
                const float k = engine::Mathf::Clamp01(t);
                SetGains(engine::Mathf::LerpUnclamped(fromAmplitude, amplitude, k),
                         engine::Mathf::LerpUnclamped(fromFrequency, frequency, k));
            },
            [this, id, amplitude, frequency, duration, fadeOutDuration] {
                if (id != lastCameraShakeID || !gameObject().activeInHierarchy()) return;
                // The hold is started as a shake without a fade-in, which takes a number of its
                // own and sets the full gains.
                ShakeCamera(amplitude, frequency, duration, fadeOutDuration, 0);
            });
        return;
    }
    SetGains(amplitude, frequency);
    Delay::Wait(*this, duration, [this, id, amplitude, frequency, fadeOutDuration] {
        EndShake(id, amplitude, frequency, fadeOutDuration);
    });
}

void BaseController::EndShake(std::uint32_t id, float amplitude, float frequency,
                              float fadeOutDuration) {
    // The fade-out keeps the number of its hold, so a newer shake stops either of them.
    if (!gameObject().activeInHierarchy() || id != lastCameraShakeID) return;
    if (fadeOutDuration <= 0) {
        SetGains(0, 0);
        return;
    }
    Sequence::Start(*this, fadeOutDuration, Easing::Linear,
                    [this, id, amplitude, frequency](float t) {
                        if (id != lastCameraShakeID) return;
                        const float k = engine::Mathf::Clamp01(t);
                        SetGains(engine::Mathf::LerpUnclamped(amplitude, 0, k),
                                 engine::Mathf::LerpUnclamped(frequency, 0, k));
                    });
}

void BaseController::SetGains(float amplitude, float frequency) {
    engine::CameraNoise* noise = VCamNoise.Get();
    if (noise == nullptr) return;
    noise->AmplitudeGain = amplitude;
    noise->FrequencyGain = frequency;
}

// Only one turn is removed: 400 becomes 40, and -370 becomes -10. An angle of 350 is not wrapped,
// so limits of -30 and 70 turn it into 70.
float BaseController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::Mathf::Clamp(angle, min, max);
}

}  // namespace Ondravex::PlayerController
