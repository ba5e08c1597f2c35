#pragma once
// Sits on the animated third-person body and turns the walk and land clips'
// animation events into the player's footstep and landing sounds. Only an
// event whose clip carries more than half of the current blend sounds, so a
// walk fading into a run does not step twice.

#include "engine/animation/animation_event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::PlayerController {

class Player;

class CharacterFootstep : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    float FootstepVolume = 0.5f;

    // Animation events.
    void OnFootstep(const engine::AnimationEvent& animationEvent);
    void OnLand(const engine::AnimationEvent& animationEvent);

    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

private:
    // The nearest player above the body, found on first use.
    PlayerController::Player* FindPlayer();

    engine::Ref<PlayerController::Player> player;
};

class OXCharacterFootstep : public CharacterFootstep {};

}  // namespace Ondravex::PlayerController
