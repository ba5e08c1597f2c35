/*
 * Routes animation events by function name to a footstep or landing sound. Each handler first
 * drops events of low weight, then finds the player whose settings name the sound and say whether
 * it plays in 3D; without a player nothing sounds. Footsteps also pass FootstepVolume.
 */
#include "player/character_footstep.hpp"

#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "player/controller_settings.hpp"
#include "player/player.hpp"
#include "player/player_sound.hpp"

namespace Ondravex::PlayerController {

namespace {

// An event has to exceed this, not just reach it: two clips blended at 0.5 each both stay silent.
constexpr float kLeadingWeight = 0.5f;

}  // namespace

bool CharacterFootstep::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "OnFootstep") {
        OnFootstep(animationEvent);
        return true;
    }
    if (animationEvent.functionName == "OnLand") {
        OnLand(animationEvent);
        return true;
    }
    // Tells the caller that the name was not handled here.
    return false;
}

void CharacterFootstep::OnFootstep(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.weight <= kLeadingWeight) return;
    const PlayerController::Player* owner = FindPlayer();
    if (owner == nullptr) return;
    const ControllerSettings& settings = *owner->Settings;
    PlayPlayerSound(settings.FootstepSound, transform().position(), settings.PlaySoundIn3D,
                    FootstepVolume);
}

void CharacterFootstep::OnLand(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.weight <= kLeadingWeight) return;
    const PlayerController::Player* owner = FindPlayer();
    if (owner == nullptr) return;
    const ControllerSettings& settings = *owner->Settings;
    PlayPlayerSound(settings.LandingSound, transform().position(), settings.PlaySoundIn3D);
}

PlayerController::Player* CharacterFootstep::FindPlayer() {
    // The search is repeated on each call for as long as the reference is empty.
    if (!player) player = GetComponentInParent<PlayerController::Player>(true);
    return player.Get();
}

}  // namespace Ondravex::PlayerController
