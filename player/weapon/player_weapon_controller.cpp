/*
 * Carries a held weapon through a cycle of offer, shot and renewed offer, driven by hold, release
 * and view events. OnHold poses the hands and offers the action, Fire uses the weapon and starts
 * the timer, and OnRelease undoes the hold. They share currentWeapon, which tells late callbacks
 * whether their weapon is still held, and posedFirstPerson, which records whose hands carry the
 * pose. The hold, use and unhold hooks may run foreign code, so the controller checks that it
 * still exists after them.
 */
#include "player/weapon/player_weapon_controller.hpp"

#include "core/delay.hpp"
#include "core/instance.hpp"
#include "engine/animation/animator.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/transform.hpp"
#include "player/first_person_controller.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/holdable/player_ik_controller.hpp"
#include "player/interaction/interaction.hpp"
#include "player/player.hpp"
#include "player/third_person_controller.hpp"
#include "player/weapon/gun_controller.hpp"
#include "player/weapon/gun_item.hpp"

namespace Ondravex::Weapon {

using Interactable::Interaction;

// The component references are left out because Awake looks them up on the copy's own object.
PlayerWeaponController::PlayerWeaponController(const PlayerWeaponController& other)
    : Behaviour(other),
      FPGunShake(other.FPGunShake),
      TPGunShake(other.TPGunShake),
      BulletsParent(other.BulletsParent) {}

void PlayerWeaponController::Awake() {
    Instance::Set<PlayerWeaponController>(*this);
    player = GetComponent<PlayerController::Player>();
    holdableController = GetComponent<Holdable::PlayerHoldableController>();
    ikController = GetComponent<Holdable::PlayerIKController>();
    if (Holdable::PlayerHoldableController* holds = holdableController.Get()) {
        state_.holdToken =
            holds->OnHoldableHold.AddListener(*this, [this](Storage::Item* item) { OnHold(item); });
        state_.releaseToken = holds->OnHoldableRelease.AddListener(
            *this, [this](Storage::Item* item) { OnRelease(item); });
    } else {
        engine::Log::Error("The weapon controller has no hold controller beside it", this);
    }
    if (PlayerController::Player* rig = player.Get())
        state_.viewToken = rig->OnPOVChanged.AddListener(
            *this, [this](bool firstPerson) { OnPOVChanged(firstPerson); });
}

void PlayerWeaponController::OnDestroy() {
    state_.rearm.Stop();
    // The owners of these events may be gone before this controller, so each is checked before its
    // tokens are handed back.
    if (Holdable::PlayerHoldableController* holds = holdableController.Get()) {
        holds->OnHoldableHold.RemoveListener(state_.holdToken);
        holds->OnHoldableRelease.RemoveListener(state_.releaseToken);
    }
    if (PlayerController::Player* rig = player.Get())
        rig->OnPOVChanged.RemoveListener(state_.viewToken);
}

void PlayerWeaponController::OnHold(Storage::Item* item) {
    auto* weapon = dynamic_cast<WeaponItem*>(item);
    if (weapon == nullptr) return;
    currentWeapon = weapon;
    if (auto* gun = dynamic_cast<GunItem*>(weapon)) FindGunController(*gun);
    // Recorded because the pose must later be cleared on the same hands it was set on, whatever
    // the view is by then.
    state_.posedFirstPerson = IsFirstPerson();
    if (engine::Animator* hands = HandAnimator(state_.posedFirstPerson))
        hands->SetBool(weapon->AnimStateKey, true);
    const engine::Ref<PlayerWeaponController> self(this);
    OnWeaponHold(*weapon);
    // The hook may have destroyed this controller, or released or swapped the weapon; offering the
    // action then would be for something no longer held.
    if (!self || currentWeapon.Get() != weapon) return;
    AddUseWeaponInteraction(*weapon);
}

void PlayerWeaponController::AddUseWeaponInteraction(WeaponItem& weapon) {
    const WeaponItem* current = currentWeapon.Get();
    // The argument's label serves only when no weapon is current.
    const std::string label = current != nullptr ? current->InteractLabel : weapon.InteractLabel;
    // The action is filed under this controller and kShootKey, the pair that Fire's timer and
    // OnRelease use to find it again.
    Interaction::Add(engine::BindToOwner(*this, [this] { Fire(); }), kShootBinding, label, nullptr,
                     *this, std::string(kShootKey), true, "Click");
}

// Runs when the offered action is taken. OnWeaponUse reports nothing back, so a dropped shot also
// costs the AttackRate wait.
void PlayerWeaponController::Fire() {
    WeaponItem* weapon = currentWeapon.Get();
    if (weapon == nullptr) return;
    const engine::Ref<PlayerWeaponController> self(this);
    OnWeaponUse(*weapon);
    if (!self) return;

    const engine::Ref<WeaponItem> fired(weapon);
    state_.rearm.Stop();
    // With an AttackRate of 0.5 the action returns half a second after the shot, if this very
    // weapon is still current and CanUseWeapon agrees. The captured reference reads as null if the
    // weapon is gone by then.
    state_.rearm = Delay::Wait(*this, weapon->AttackRate, [this, fired] {
        WeaponItem* same = fired.Get();
        if (same == nullptr || currentWeapon.Get() != same || !CanUseWeapon(*same)) return;
        // Offered once: a hold in the meantime may have offered it already.
        if (Interaction::Contains(*this, kShootKey)) return;
        AddUseWeaponInteraction(*same);
    });

    if (engine::Animator* hands = HandAnimator(IsFirstPerson())) {
        hands->SetTrigger(weapon->AnimTrigger);
        if (const auto* gun = dynamic_cast<const GunItem*>(weapon)) {
            hands->SetFloat("ReloadSpeed", gun->ReloadSpeed);
            // Same inverse as GunController::Shoot gives the gun's own animator: a ReloadDelay of
            // 4 runs at speed 0.25.
            hands->SetFloat("ReloadDelaySpeed", 1 / gun->ReloadDelay);
        }
    }
}

// The default use: a camera shake, then the gun's shot. A missing player or view skips only the
// shake.
void PlayerWeaponController::OnWeaponUse(WeaponItem& /*weapon*/) {
    if (PlayerController::Player* rig = player.Get()) {
        if (rig->IsFirstPerson) {
            if (auto* view = rig->FirstPerson.Get())
                view->ShakeCamera(FPGunShake.Amplitude, FPGunShake.Frequency, FPGunShake.Duration,
                                  FPGunShake.FadeOut);
        } else if (auto* view = rig->ThirdPerson.Get()) {
            view->ShakeCamera(TPGunShake.Amplitude, TPGunShake.Frequency, TPGunShake.Duration,
                              TPGunShake.FadeOut);
        }
    }
    // A view switch shows the gun anew on the other body.
    GunController* gun = currentGunController.Get();
    // A visual being destroyed can still be referenced here, so it counts as missing and the
    // search is repeated for the weapon held now.
    if (gun == nullptr || gun->IsDestroying()) {
        if (auto* held = dynamic_cast<GunItem*>(currentWeapon.Get())) FindGunController(*held);
        gun = currentGunController.Get();
    }
    if (gun == nullptr) {
        engine::Log::Error(
            "The held weapon has no gun controller on its visual; the shot is dropped", this);
        return;
    }
    gun->Shoot(BulletsParent.Get());
}

void PlayerWeaponController::OnRelease(Storage::Item* item) {
    auto* weapon = dynamic_cast<WeaponItem*>(item);
    if (weapon == nullptr) return;
    currentGunController = nullptr;
    // Clears the key of the weapon recorded by OnHold, on the hands recorded as posed, rather than
    // relying on the event's item or the present view.
    if (const WeaponItem* held = currentWeapon.Get())
        if (engine::Animator* hands = HandAnimator(state_.posedFirstPerson))
            hands->SetBool(held->AnimStateKey, false);
    currentWeapon = nullptr;
    // Weapon and timer are dropped before the hook, so OnWeaponUnhold sees nothing held and no
    // re-arm is pending if it destroys the controller.
    state_.rearm.Stop();
    const engine::Ref<PlayerWeaponController> self(this);
    OnWeaponUnhold(*weapon);
    if (!self) return;
    Interaction::Remove(*this, kShootKey);
}

void PlayerWeaponController::OnPOVChanged(bool firstPerson) {
    const WeaponItem* held = currentWeapon.Get();
    // Without the second test, a repeated report of the same view would switch the pose off and on
    // again.
    if (held == nullptr || firstPerson == state_.posedFirstPerson) return;
    if (engine::Animator* before = HandAnimator(state_.posedFirstPerson))
        before->SetBool(held->AnimStateKey, false);
    if (engine::Animator* after = HandAnimator(firstPerson))
        after->SetBool(held->AnimStateKey, true);
    // Updated even when an animator is missing, so a later release addresses the hands of the new
    // view.
    state_.posedFirstPerson = firstPerson;
}

void PlayerWeaponController::FindGunController(GunItem& gun) {
    // Cleared first, so a failed search leaves null and not the controller of an earlier visual.
    currentGunController = nullptr;
    const Holdable::PlayerHoldableController* holds = holdableController.Get();
    engine::Transform* shown = holds != nullptr ? holds->GetHoldedItemTransform(gun) : nullptr;
    if (shown != nullptr) currentGunController = shown->GetComponent<GunController>();
    // The visual is shown for this gun, so it fires with this gun's values.
    if (GunController* controller = currentGunController.Get();
        controller != nullptr && !controller->gunItem)
        controller->gunItem = &gun;
}

// Null without an IK controller or when that view's animator is unset, so callers check before
// use.
engine::Animator* PlayerWeaponController::HandAnimator(bool firstPerson) const {
    const Holdable::PlayerIKController* ik = ikController.Get();
    if (ik == nullptr) return nullptr;
    return firstPerson ? ik->FirstPersonIKAnim.Get() : ik->ThirdPersonIKAnim.Get();
}

// Without a player the answer is false, which selects the third-person hands.
bool PlayerWeaponController::IsFirstPerson() const {
    const PlayerController::Player* rig = player.Get();
    return rig != nullptr && rig->IsFirstPerson;
}

}  // namespace Ondravex::Weapon
