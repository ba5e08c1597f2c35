/*
 * Routes named animation events to the sounds of a gun controller among the parents. Both play
 * methods go through Gun, which does the search and keeps the result.
 */
#include "player/weapon/gun_animator.hpp"

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "player/weapon/gun_controller.hpp"

namespace Ondravex::Weapon {

void GunAnimator::PlayReload1Sound() {
    if (GunController* controller = Gun()) controller->PlayReload1Sound();
}

void GunAnimator::PlayReload2Sound() {
    if (GunController* controller = Gun()) controller->PlayReload2Sound();
}

bool GunAnimator::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    if (animationEvent.functionName == "PlayReload1Sound") {
        PlayReload1Sound();
        return true;
    }
    if (animationEvent.functionName == "PlayReload2Sound") {
        PlayReload2Sound();
        return true;
    }
    return false;
}

GunController* GunAnimator::Gun() {
    // Only a successful search is remembered; a failed one is repeated, and logged, at the next
    // sound event.
    if (!gun) gun = GetComponentInParent<GunController>(true);
    if (!gun) engine::Log::Error("The gun model has no gun controller above it", this);
    return gun.Get();
}

}  // namespace Ondravex::Weapon
