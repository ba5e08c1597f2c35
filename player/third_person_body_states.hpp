#pragma once
// The third-person body's state machine: it moves the body's animator
// between its states from the parameters the third-person controller sets,
// as the animator's transitions would. Idle, walk and run follow "Speed"
// while grounded; "Jump" starts the jump, "FreeFall" (or leaving the ground
// after a jump) holds the in-air state, and touching down plays the landing
// before going back to the ground states. The walk, run and land states carry
// the footstep and landing events.

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Animator;
}

namespace Ondravex::PlayerController {

class ThirdPersonBodyStates : public engine::Behaviour {
public:
    // After the controllers have set this frame's parameters, before the animator runs.
    static constexpr int kExecutionOrder = 100;

    ThirdPersonBodyStates() = default;
    // A copy starts on the ground.
    ThirdPersonBodyStates(const ThirdPersonBodyStates& other)
        : Behaviour(other),
          Anim(other.Anim),
          WalkSpeed(other.WalkSpeed),
          RunSpeed(other.RunSpeed),
          TransitionSeconds(other.TransitionSeconds) {}

    // The body's animator; the one on the same object when unset.
    engine::Ref<engine::Animator> Anim;
    // "Speed" from which the body walks, and from which it runs, m/s.
    float WalkSpeed = 0.1f;
    float RunSpeed = 5;
    float TransitionSeconds = 0.15f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Ground, Jumping, InAir, Landing };

    void FadeTo(engine::Animator& anim, const char* state);
    // The state is still playing its one pass, or being faded to.
    static bool Playing(const engine::Animator& anim, const char* state);

    Phase phase_ = Phase::Ground;
    bool lastJump_ = false;
    bool airborne_ = false;
};

}  // namespace Ondravex::PlayerController
