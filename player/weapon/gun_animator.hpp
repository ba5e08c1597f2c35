#pragma once
// On the animated gun model: its reload animation calls "PlayReload1Sound"
// and "PlayReload2Sound" at its sound moments, and this passes them to the
// gun controller above it, found on first use.

#include "engine/animation/animation_event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Weapon {

class GunController;

class GunAnimator : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    GunAnimator() = default;
    // A copy looks for its own gun.
    GunAnimator(const GunAnimator& other) : Behaviour(other) {}
    ~GunAnimator() override = default;

    engine::Ref<GunController> gun;

    void PlayReload1Sound();
    void PlayReload2Sound();
    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

private:
    GunController* Gun();
};

}  // namespace Ondravex::Weapon
