#pragma once
// Lets the player fire a held weapon. When the hold controller puts a weapon
// item into the hands, a "Shoot" action is offered on "LMouse"; taking it
// shakes the current view's camera, fires the gun, and plays the shot on the
// hands' animator; after the weapon's AttackRate the action is offered again
// while the same weapon is still held. The action removes itself when it
// runs, so the gun fires at most once per AttackRate and once per press.
// While a weapon is held the hands' animator of the view in use holds its
// AnimStateKey true, and a view switch moves it to the other view's hands;
// the shots then come from the gun that body shows.
// Registered under "PlayerWeaponController".
//
// Releasing the weapon withdraws the action and cancels the re-arm, so a
// weapon held again is offered once, at once. A weapon whose visual has no
// gun controller does not fire: the shot is dropped with an error.
//
// The hold, release and view listeners and the re-arm timer are bound to the
// controller and let go of in its destroy callback.

#include <string>

#include "core/delay_player.hpp"
#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "player/weapon/weapon_shake_info.hpp"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Ondravex::Storage {
class Item;
}
namespace Ondravex::PlayerController {
class Player;
}
namespace Ondravex::Holdable {
class PlayerHoldableController;
class PlayerIKController;
}  // namespace Ondravex::Holdable

namespace Ondravex::Weapon {

class GunController;
class GunItem;
class WeaponItem;

class PlayerWeaponController : public engine::Behaviour {
public:
    static constexpr const char* kShootKey = "Shoot";
    static constexpr const char* kShootBinding = "LMouse";

    PlayerWeaponController() = default;
    // A copy takes the authored fields; it holds nothing and listens to nothing yet.
    PlayerWeaponController(const PlayerWeaponController& other);
    ~PlayerWeaponController() override = default;

    WeaponShakeInfo FPGunShake{0.2f, 1, 0.2f, 0.2f};
    WeaponShakeInfo TPGunShake{0.2f, 1, 0.2f, 0.2f};
    // Where bullets are created; the scene root when unset.
    engine::Ref<engine::Transform> BulletsParent;
    engine::Ref<PlayerController::Player> player;
    engine::Ref<Holdable::PlayerHoldableController> holdableController;
    engine::Ref<Holdable::PlayerIKController> ikController;
    engine::Ref<WeaponItem> currentWeapon;
    engine::Ref<GunController> currentGunController;

    void Awake() override;
    void OnDestroy() override;

    virtual void AddUseWeaponInteraction(WeaponItem& weapon);
    virtual void OnWeaponUnhold(WeaponItem& /*weapon*/) {}
    virtual void OnWeaponHold(WeaponItem& /*weapon*/) {}
    virtual void OnWeaponUse(WeaponItem& weapon);
    virtual bool CanUseWeapon(WeaponItem& /*weapon*/) { return true; }

private:
    void OnHold(Storage::Item* item);
    void OnRelease(Storage::Item* item);
    void OnPOVChanged(bool firstPerson);
    void Fire();
    // The controller on the gun's visual the hands show now.
    void FindGunController(GunItem& gun);
    // The hands' animator of the view in use, or of the other one.
    engine::Animator* HandAnimator(bool firstPerson) const;
    bool IsFirstPerson() const;

    // Run-time state, which a copy starts afresh.
    struct State {
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) = delete;

        engine::ListenerToken holdToken;
        engine::ListenerToken releaseToken;
        engine::ListenerToken viewToken;
        DelayPlayer rearm;
        // The view whose hands hold the weapon's pose.
        bool posedFirstPerson = true;
    };
    State state_;
};

class OXPlayerWeaponController : public PlayerWeaponController {};

}  // namespace Ondravex::Weapon
