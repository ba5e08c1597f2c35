/*
 * Each Update turns four animator parameters into one cross-fade. The checks run in priority
 * order, a new jump, then the air, then touchdown, then the ground states, and the first that
 * applies returns. phase_ carries the progress of a jump from frame to frame, while lastJump_ and
 * airborne_ hold earlier readings so that the start of a jump and a touchdown can be told from a
 * flag that merely stays set.
 */
#include "player/third_person_body_states.hpp"

#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/object/game_object.hpp"

namespace Ondravex::PlayerController {

namespace {

constexpr int kSpeed = engine::Animator::StringToHash("Speed");
constexpr int kGrounded = engine::Animator::StringToHash("Grounded");
constexpr int kJump = engine::Animator::StringToHash("Jump");
constexpr int kFreeFall = engine::Animator::StringToHash("FreeFall");

}  // namespace

void ThirdPersonBodyStates::Awake() {
    if (!Anim) Anim = GetComponent<engine::Animator>();
}

void ThirdPersonBodyStates::OnDisable() {
    // The animator starts afresh on the ground when the body comes back.
    phase_ = Phase::Ground;
    lastJump_ = false;
    airborne_ = false;
}

void ThirdPersonBodyStates::Update() {
    engine::Animator* anim = Anim.Get();
    if (anim == nullptr || anim->runtimeAnimatorController() == nullptr) return;
    const bool grounded = anim->GetBool(kGrounded);
    // "Jump" stays set for the whole jump: only its rise starts one.
    const bool jump = anim->GetBool(kJump);
    const bool jumpStarted = jump && !lastJump_;
    lastJump_ = jump;

    if (jumpStarted) {
        phase_ = Phase::Jumping;
        FadeTo(*anim, "JumpStart");
        return;
    }
    if (!grounded) {
        airborne_ = true;
        if (phase_ == Phase::Jumping && Playing(*anim, "JumpStart")) return;
        // Off the ground with no jump behind it and no FreeFall yet, as on a small step down, the
        // code falls through and the ground states carry on.
        if (phase_ == Phase::Jumping || phase_ == Phase::InAir || anim->GetBool(kFreeFall)) {
            phase_ = Phase::InAir;
            FadeTo(*anim, "InAir");
            return;
        }
    } else if (std::exchange(airborne_, false) &&
               (phase_ == Phase::InAir || phase_ == Phase::Jumping)) {
        // The exchange has already cleared airborne_, so one touchdown starts one landing.
        phase_ = Phase::Landing;
        FadeTo(*anim, "JumpLand");
        return;
    }
    // A jump that never left the ground, or a landing, plays out before the ground states.
    if (phase_ == Phase::Jumping && Playing(*anim, "JumpStart")) return;
    if (phase_ == Phase::Landing && Playing(*anim, "JumpLand")) return;
    phase_ = Phase::Ground;
    const float speed = anim->GetFloat(kSpeed);
    // With the default thresholds, 0.05 gives Idle, 2 gives Walk and exactly 5 gives Run.
    FadeTo(*anim, speed < WalkSpeed ? "Idle" : speed < RunSpeed ? "Walk" : "Run");
}

bool ThirdPersonBodyStates::Playing(const engine::Animator& anim, const char* state) {
    const engine::AnimatorStateInfo current = anim.GetCurrentAnimatorStateInfo(0);
    // Mid-fade the current state can still be the one being left, so its name would not match yet.
    if (anim.IsInTransition(0)) return true;
    return current.IsName(state) && current.normalizedTime < 1;
}

void ThirdPersonBodyStates::FadeTo(engine::Animator& anim, const char* state) {
    anim.CrossFadeInFixedTime(state, TransitionSeconds);
}

}  // namespace Ondravex::PlayerController
