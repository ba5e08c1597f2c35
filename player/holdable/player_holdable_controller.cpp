/*
 * Carries out hold and unhold requests by driving the hand anchors and keeping a list of current
 * holdings. Hold asks the listeners, clears existing holdings, then calls Use on the active body's
 * anchor with callbacks that record the usage, switch hand targets and raise events. Unhold finds
 * the recorded usage and releases the anchor that has it now; the release callback made in Hold
 * then does the bookkeeping. Awake must run first, as it fills in the player, the IK controller
 * and the default holdable.
 */
#include "player/holdable/player_holdable_controller.hpp"

#include <algorithm>
#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/transform.hpp"
#include "player/first_person_controller.hpp"
#include "player/holdable/holdable_item.hpp"
#include "player/holdable/player_holder_info.hpp"
#include "player/holdable/player_ik_controller.hpp"
#include "player/player.hpp"
#include "player/third_person_controller.hpp"

namespace Ondravex::Holdable {

PlayerHoldableController::PlayerHoldableController(const PlayerHoldableController& other)
    : Behaviour(other),
      IPlayerHandUser(other),
      DefaultIKs(other.DefaultIKs),
      Permission(other.Permission),
      DefaultHoldableVisual(other.DefaultHoldableVisual),
      DefaultHoldableHand(other.DefaultHoldableHand),
      OnHoldableHold(other.OnHoldableHold),
      OnHoldableRelease(other.OnHoldableRelease),
      player(other.player),
      IKController(other.IKController) {}

void PlayerHoldableController::Awake() {
    Instance::Set<PlayerHoldableController>(*this);
    player = GetComponent<PlayerController::Player>();
    IKController = GetComponent<PlayerIKController>();
    // Built once from the authored fields; changing DefaultHoldableVisual or DefaultHoldableHand
    // after Awake has no effect on it.
    DefaultHoldable = std::make_shared<Holdable>();
    DefaultHoldable->HandAnimName = "Hold_Large";
    DefaultHoldable->HandUse = DefaultHoldableHand;
    DefaultHoldable->Item = DefaultHoldableVisual;
}

void PlayerHoldableController::Hold(Storage::Item* item, Success onSuccess, Failed onFailed,
                                    bool ReplaceCurrentUsage) {
    const engine::Ref<PlayerHoldableController> self(this);
    // Walk a copy: a listener may add listeners.
    const std::vector<WillHold> willHold = OnWillHoldListeners;
    // Holds copies of both callbacks, so a listener taking the request over can answer the caller;
    // the originals are moved on further down.
    const HoldRequest request{item, onSuccess, onFailed, ReplaceCurrentUsage};
    for (const WillHold& listener : willHold) {
        if (listener && listener(request)) return;
        if (!self) return;
    }

    const auto* holdableItem = dynamic_cast<const HoldableItem*>(item);
    HoldablePtr holdable = holdableItem != nullptr ? holdableItem->HoldableInfo : DefaultHoldable;
    if (!holdable) return;
    // A listener may refuse one of these releases, so the anchor can still be held when Use is
    // reached. ReplaceCurrentUsage then decides: true replaces the holding, false answers
    // onFailed.
    UnholdAll();
    if (!self) return;

    PlayerHolderInfo* holders = CurrentHolders();
    if (holders == nullptr) return;
    HolderBase* anchor = holders->AnchorFor(holdable->HandUse);
    if (anchor == nullptr) {
        engine::Log::Error("The player's current body has no anchor for this hand use");
        return;
    }

    const Storage::ItemRef heldItem(item);
    // The record's address is its identity: RemoveUsage compares pointers, so a second holding of
    // the same item is not mistaken for the first.
    auto usage = std::make_shared<HandUsage>(HandUsage{holdable, {anchor}, heldItem});
    const std::string ikId = holdable->IK_ID;
    auto onComplete = [this, usage, onSuccess = std::move(onSuccess), ikId, heldItem] {
        const engine::Ref<PlayerHoldableController> alive(this);
        usages_.push_back(usage);
        if (onSuccess) onSuccess();
        if (!alive) return;
        ActivateIK(ikId);
        OnHoldableHold.Invoke(heldItem.Get());
    };
    auto onPOVChanged = [this, ikId](bool /*firstPerson*/) {
        // DeactivateIK clears the template in both views, then ActivateIK applies the current one.
        DeactivateIK(ikId);
        ActivateIK(ikId);
    };
    auto onRelease = [this, usage, ikId, heldItem](IPlayerHandUser* /*user*/) {
        // Targets and record go before the event: a listener may hold another item with the same
        // template, and a later DeactivateIK would switch that one off.
        DeactivateIK(ikId);
        RemoveUsage(usage);
        OnHoldableRelease.Invoke(heldItem.Get());
    };
    anchor->Use(holdable, *this, engine::BindToOwner(*this, std::move(onComplete)),
                std::move(onFailed), engine::BindToOwner(*this, std::move(onPOVChanged)),
                ReplaceCurrentUsage ? HandUsePermission::ReplaceIfMine : HandUsePermission::Default,
                engine::BindToOwner(*this, std::move(onRelease)));
}

void PlayerHoldableController::Unhold(const Holdable& holdable) {
    const engine::Ref<PlayerHoldableController> self(this);
    const std::vector<WillUnHold> willUnHold = OnWillUnHoldListeners;
    for (const WillUnHold& listener : willUnHold) {
        if (listener && listener(holdable)) return;
        if (!self) return;
    }
    // Compares addresses, not values: the caller must pass the very Holdable that was held, such
    // as the item's own HoldableInfo. A copied item has another Holdable and will not be found.
    const auto found = std::find_if(usages_.begin(), usages_.end(), [&](const auto& usage) {
        return usage->Holdable.get() == &holdable;
    });
    if (found == usages_.end()) {
        engine::Log::Error(std::string(kNotControlled));
        return;
    }
    // Keeps the record alive, since the release callback erases it from usages_ and makes the
    // iterator invalid.
    const std::shared_ptr<HandUsage> usage = *found;
    const bool firstPerson = player && player->IsFirstPerson;
    for (const engine::Ref<HolderBase>& ref : usage->Hands) {
        HolderBase* hand = ref.Get();
        if (hand == nullptr) continue;
        // Hands names the anchor used at hold time, but a view switch moves the holding to the
        // twin. Held in first person and released in third, true differs from false, so
        // OtherPOVHolder is released instead.
        HolderBase* release =
            hand->IsFirstPerson == firstPerson ? hand : hand->OtherPOVHolder.Get();
        if (release != nullptr)
            release->Release(
                this, [] {}, nullptr, false, true);
        if (!self) return;
    }
    // The release callback normally did all of this; after it a listener may
    // already hold something new with the same template. When no anchor
    // still had the holding (its anchor went), it ends here, and listeners
    // must hear so as for any other release.
    if (RemoveUsage(usage)) {
        DeactivateIK(usage->Holdable->IK_ID);
        OnHoldableRelease.Invoke(usage->Item.Get());
    }
}

void PlayerHoldableController::UnholdAll() {
    const engine::Ref<PlayerHoldableController> self(this);
    // Walks a copy because Unhold erases from usages_. Holdings a listener refuses to release
    // stay.
    const std::vector<std::shared_ptr<HandUsage>> present = usages_;
    for (const std::shared_ptr<HandUsage>& usage : present) {
        Unhold(*usage->Holdable);
        if (!self) return;
    }
}

void PlayerHoldableController::ActivateIK(const std::string& id) {
    const HoldableIKTemplate* found = FindTemplate(id);
    PlayerIKController* ik = IKController.Get();
    if (found == nullptr || ik == nullptr) return;
    const bool firstPerson = player && player->IsFirstPerson;
    const HoldableIKPOV& view = firstPerson ? found->FirstPerson : found->ThirdPerson;
    const auto apply = [ik](const engine::Ref<engine::TwoBoneIKConstraint>& constraint,
                            const HoldableIK& target) {
        if (target.Active)
            ik->Activate(constraint.Get(), target.Position, target.Rotation, target.Pole);
    };
    apply(firstPerson ? ik->FPLeftHandIK : ik->TPLeftHandIK, view.LeftHand);
    apply(firstPerson ? ik->FPRightHandIK : ik->TPRightHandIK, view.RightHand);
}

void PlayerHoldableController::DeactivateIK(const std::string& id) {
    const HoldableIKTemplate* found = FindTemplate(id);
    PlayerIKController* ik = IKController.Get();
    if (found == nullptr || ik == nullptr) return;
    // Both views are cleared, not just the current one, because the view may have switched since
    // the template was activated.
    if (found->FirstPerson.LeftHand.Active) ik->Deactivate(ik->FPLeftHandIK.Get());
    if (found->FirstPerson.RightHand.Active) ik->Deactivate(ik->FPRightHandIK.Get());
    if (found->ThirdPerson.LeftHand.Active) ik->Deactivate(ik->TPLeftHandIK.Get());
    if (found->ThirdPerson.RightHand.Active) ik->Deactivate(ik->TPRightHandIK.Get());
}

// Finds the anchor by hand use alone and does not check the item, so ask only about an item known
// to be held.
engine::Transform* PlayerHoldableController::GetHoldedItemTransform(
    const HoldableItem& item) const {
    const PlayerHolderInfo* holders = CurrentHolders();
    if (holders == nullptr || !item.HoldableInfo) return nullptr;
    const HolderBase* anchor = holders->AnchorFor(item.HoldableInfo->HandUse);
    if (anchor == nullptr) return nullptr;
    // The first child still standing: one released this frame goes at its end.
    const engine::Transform& parent = anchor->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        if (!child.gameObject().IsDestroying()) return &child;
    }
    return nullptr;
}

// Both falls to the default. The names must match the animator's layers; for a name it lacks, the
// anchor's CrossFade gets a negative index and poses nothing.
std::string PlayerHoldableController::GetLayerName(HoldableHandUse handUse) {
    switch (handUse) {
        case HoldableHandUse::Left:
            return "Hand_Left";
        case HoldableHandUse::Right:
            return "Hand_Right";
        default:
            return "Hand";
    }
}

PlayerHolderInfo* PlayerHoldableController::CurrentHolders() const {
    const PlayerController::Player* rig = player.Get();
    if (rig == nullptr) return nullptr;
    const engine::Component* body =
        rig->IsFirstPerson ? static_cast<const engine::Component*>(rig->FirstPerson.Get())
                           : static_cast<const engine::Component*>(rig->ThirdPerson.Get());
    return body != nullptr ? body->GetComponent<PlayerHolderInfo>() : nullptr;
}

// With duplicate IDs the first entry wins. The pointer leads into DefaultIKs and is good only
// until that list changes.
const HoldableIKTemplate* PlayerHoldableController::FindTemplate(const std::string& id) const {
    for (const HoldableIKTemplate& candidate : DefaultIKs)
        if (candidate.ID == id) return &candidate;
    return nullptr;
}

// The result tells Unhold whether the release callback already ended this usage, so the release
// event is raised once.
bool PlayerHoldableController::RemoveUsage(const std::shared_ptr<HandUsage>& usage) {
    const auto found = std::find(usages_.begin(), usages_.end(), usage);
    if (found == usages_.end()) return false;
    usages_.erase(found);
    return true;
}

}  // namespace Ondravex::Holdable
