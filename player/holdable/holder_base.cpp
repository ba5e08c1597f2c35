/*
 * Runs the life of a holding on a hand anchor: checking permission, freeing what is in the way,
 * showing the visual, posing the hand, and releasing or moving the holding later. Use either
 * refuses at once or chains releases that end in Occupy; Release clears the anchor's state first
 * and then calls back. Since a callback can start a new holding or destroy the anchor, Release
 * checks serial_ and a Ref to itself afterwards. A view switch reaches HandOver, which moves the
 * holding to the twin anchor without running the release callback.
 */
#include "player/holdable/holder_base.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/transform.hpp"
#include "player/first_person_controller.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "player/player.hpp"
#include "player/third_person_controller.hpp"

namespace Ondravex::Holdable {

// Sits on a spawned visual to tell its anchor when the visual goes.
class HeldVisual : public engine::Behaviour {
public:
    engine::Ref<HolderBase> holder;

    void OnDestroy() override {
        HolderBase* anchor = holder.Get();
        // A visual the anchor let go of itself, or one dying with its anchor, is no loss.
        if (anchor == nullptr || !anchor->isActiveAndEnabled()) return;
        // Release and HandOver clear visual_ before they destroy the children, so their own
        // removals do not match here and cause no second release.
        if (anchor->visual_.Get() != &gameObject()) return;
        anchor->VisualLost();
    }
};

HolderBase::HolderBase(const HolderBase& other)
    : Behaviour(other),
      IsFirstPerson(other.IsFirstPerson),
      RequiredHolder(other.RequiredHolder),
      OtherPOVHolder(other.OtherPOVHolder),
      Player(other.Player) {}

IPlayerHandUser* HolderBase::User() const {
    return userObject_.IsAlive() ? user_ : nullptr;
}

// The user is kept twice: as the interface to call and as an engine object that shows whether it
// still lives. A user that is not an engine::Object would leave userObject_ null, and User() would
// report the hand as free.
void HolderBase::SetUser(IPlayerHandUser* user) {
    user_ = user;
    userObject_ = dynamic_cast<engine::Object*>(user);
}

void HolderBase::Use(HoldablePtr holdable, IPlayerHandUser& user, Complete onComplete,
                     Failed onFailed, POVCallback onPOVChanged, HandUsePermission permission,
                     ReleaseCallback onRelease) {
    Complete complete = [this, onPOVChanged = std::move(onPOVChanged),
                         onComplete = std::move(onComplete)] {
        // Set on completion and not earlier, because releasing the holding being replaced clears
        // OnPOVChanged and would wipe the new callback.
        if (onPOVChanged) OnPOVChanged = onPOVChanged;
        if (onComplete) onComplete();
    };
    Use(std::move(holdable), user, engine::BindToOwner(*this, std::move(complete)),
        std::move(onFailed), permission, std::move(onRelease));
}

void HolderBase::Use(HoldablePtr holdable, IPlayerHandUser& user, Complete onComplete,
                     Failed onFailed, HandUsePermission permission, ReleaseCallback onRelease) {
    const bool inUse = InUse();
    const bool usedBy = UsedBy(&user);
    const bool forceAll = permission == HandUsePermission::ForceUseAll;
    // Two gates. With the hand held by the caller, Default stops at the second with
    // kOccupiedByTarget and ReplaceIfMine goes on to release it; with the hand held by someone
    // else, both stop at the first, and only ForceUseAll gets through.
    if (inUse && !usedBy && !forceAll) {
        if (onFailed) onFailed(std::string(kOccupiedByOther));
        return;
    }
    if (inUse && !(permission == HandUsePermission::ReplaceIfMine && usedBy) && !forceAll) {
        if (onFailed) onFailed(std::string(kOccupiedByTarget));
        return;
    }
    // The last step of every path below. It captures the user by reference, so userRef is what
    // tells whether that reference may still be used.
    auto occupy = engine::BindToOwner(
        *this, [this, holdable, &user, onComplete, onRelease = std::move(onRelease),
                userRef = engine::RefBase(dynamic_cast<engine::Object*>(&user))]() mutable {
            // The user may have gone while the releases ran.
            if (!userRef.IsAlive()) return;
            Occupy(holdable, user, onComplete, std::move(onRelease));
        });
    if (!inUse) {
        occupy();
        return;
    }
    if (User() != nullptr) {
        const bool otherHandUse = CurrentHoldable && CurrentHoldable->HandUse != holdable->HandUse;
        Complete afterOwn = [this, &user, holdable, onFailed, permission, occupy]() mutable {
            // ReleaseRequiredHolders completes only through its per-anchor count, so with an empty
            // list it would never call occupy.
            if (RequiredHolder.empty()) {
                occupy();
                return;
            }
            ReleaseRequiredHolders(user, holdable, occupy, onFailed, permission);
        };
        // The pose layer is reset only when the new holdable uses another hand; for the same hand,
        // Occupy cross-fades that layer itself.
        Release(&user, engine::BindToOwner(*this, std::move(afterOwn)), onFailed, forceAll,
                otherHandUse);
        return;
    }
    if (!RequiredHolder.empty())
        ReleaseRequiredHolders(user, holdable, occupy, onFailed, permission);
}

void HolderBase::Occupy(HoldablePtr holdable, IPlayerHandUser& user, const Complete& onComplete,
                        ReleaseCallback onRelease) {
    ++serial_;
    OnRelease = std::move(onRelease);
    CurrentHoldable = std::move(holdable);
    SpawnHoldable();
    // Taken before the completion, so that a listener it sets off (one that
    // releases again) finds the hand held rather than leaving it stuck.
    SetUser(&user);
    if (onComplete) onComplete();
}

void HolderBase::ReleaseRequiredHolders(IPlayerHandUser& user, const HoldablePtr& holdable,
                                        Complete onComplete, Failed onFailed,
                                        HandUsePermission permission) {
    struct Count {
        std::size_t settled = 0;
        std::size_t needed = 0;
        bool done = false;
    };
    // Shared by the copies of settle, so that they count together. With two required anchors,
    // needed is 2: a held left hand settles from its Release and a free right hand settles
    // directly, and the second of these runs onComplete. A release that does not complete leaves
    // the count short, and onComplete never runs.
    auto count = std::make_shared<Count>();
    count->needed = RequiredHolder.size();
    auto settle = [count, onComplete] {
        ++count->settled;
        if (count->settled >= count->needed && !count->done) {
            count->done = true;
            if (onComplete) onComplete();
        }
    };
    // Walk a copy: a release may rewire the anchors.
    const std::vector<engine::Ref<HolderBase>> required = RequiredHolder;
    for (const engine::Ref<HolderBase>& ref : required) {
        HolderBase* other = ref.Get();
        if (other != nullptr && other->User() != nullptr) {
            const bool otherHandUse =
                other->CurrentHoldable && other->CurrentHoldable->HandUse != holdable->HandUse;
            other->Release(&user, settle, onFailed, permission == HandUsePermission::ForceUseAll,
                           otherHandUse);
        } else {
            settle();
        }
    }
}

void HolderBase::Release(IPlayerHandUser* user, Complete onComplete, Failed onFailed,
                         bool releaseOtherUse, bool resetLayerMask) {
    IPlayerHandUser* current = User();
    if (current == nullptr) {
        if (onFailed) onFailed(std::string(kNotInUse));
        return;
    }
    if (current != user && !releaseOtherUse) return;

    const engine::Ref<HolderBase> self(this);
    // The hand is free before anyone hears of it, so that the release
    // callback (or a listener it tells) may start a new holding here.
    ReleaseCallback onRelease = std::move(OnRelease);
    OnRelease = nullptr;
    // The view callback belongs to the holding that ends.
    OnPOVChanged = nullptr;
    const HoldablePtr held = std::move(CurrentHoldable);
    CurrentHoldable = nullptr;
    SetUser(nullptr);
    visual_ = nullptr;
    // The number of this ending. If onRelease leads to an Occupy or HandOver here, serial_ moves
    // on and the completion below is skipped, so a waiting Use does not overwrite the newer
    // holding.
    const uint32_t serial = ++serial_;
    DestroyChildren();
    if (resetLayerMask && held) CrossFade(held->HandUse, "None");
    // Passes on the caller's user, which under releaseOtherUse need not be the one that held the
    // hand.
    if (onRelease) onRelease(user);
    // The callback started another holding here: this release is over.
    if (!self || serial_ != serial) return;
    if (onComplete) onComplete();
}

bool HolderBase::InUse() const {
    for (const engine::Ref<HolderBase>& ref : RequiredHolder)
        if (ref && ref->User() != nullptr) return true;
    return User() != nullptr;
}

// Free anchors do not count against the user: with the right hand held by this user and the left
// one free the answer is true, and one hand held by anybody else makes it false.
bool HolderBase::UsedBy(const IPlayerHandUser* user) const {
    for (const engine::Ref<HolderBase>& ref : RequiredHolder) {
        if (!ref) continue;
        const IPlayerHandUser* other = ref->User();
        if (other != nullptr && other != user) return false;
    }
    const IPlayerHandUser* own = User();
    return own == user || own == nullptr;
}

void HolderBase::SpawnHoldable() {
    DestroyChildren();
    visual_ = nullptr;
    if (!CurrentHoldable) return;
    if (engine::GameObject* original = CurrentHoldable->Item.Get()) {
        engine::GameObject& copy = engine::Instantiate(*original, transform());
        copy.transform().SetLocalPositionAndRotation({}, engine::Quaternion::identity);
        copy.AddComponent<HeldVisual>().holder = this;
        visual_ = &copy;
    }
    SetMask();
}

void HolderBase::SetMask() {
    if (CurrentHoldable) CrossFade(CurrentHoldable->HandUse, CurrentHoldable->HandAnimName);
}

// Removes whatever is parented to the anchor, not just visual_. Counting down keeps the remaining
// indexes valid even if a child leaves the list at once.
void HolderBase::DestroyChildren() {
    engine::Transform& anchor = transform();
    for (int i = anchor.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = anchor.GetChild(i).gameObject();
        if (!child.IsDestroying()) engine::Destroy(&child);
    }
}

// Poses the view that is active at the time of the call, which need not be the body carrying this
// anchor.
void HolderBase::CrossFade(HoldableHandUse handUse, const std::string& state) const {
    const PlayerController::Player* player = Player.Get();
    if (player == nullptr) return;
    const PlayerController::BaseController* view =
        player->IsFirstPerson
            ? static_cast<const PlayerController::BaseController*>(player->FirstPerson.Get())
            : static_cast<const PlayerController::BaseController*>(player->ThirdPerson.Get());
    engine::Animator* animator = view != nullptr ? view->Anim.Get() : nullptr;
    if (animator == nullptr) return;
    const int layer = animator->GetLayerIndex(PlayerHoldableController::GetLayerName(handUse));
    // A body without hand-pose layers holds things without posing the hand.
    if (layer < 0) return;
    animator->CrossFadeInFixedTime(state, 0.1f, layer);
}

// An anchor listens from creation to destruction, disabled or not: the
// anchors of the body being switched away from are disabled before the
// switch is announced and still have to hand their holding over, and a body
// shown and hidden again within one frame never reaches its first frame.
void HolderBase::Awake() {
    ListenToPlayer();
}

void HolderBase::Start() {
    ListenToPlayer();
}

// Called from both Awake and Start; a set token makes the second call do nothing. listenedTo_
// remembers whose event was joined, because HandOver may assign Player afterwards and OnDestroy
// must unsubscribe from the right one.
void HolderBase::ListenToPlayer() {
    if (!Player) Player = gameObject().GetComponentInParent<PlayerController::Player>(true);
    if (!Player || povToken_.IsSet()) return;
    listenedTo_ = Player;
    povToken_ = Player->OnPOVChanged.AddListener(
        *this, [this](bool firstPerson) { HandOver(firstPerson); });
}

void HolderBase::OnDestroy() {
    if (listenedTo_) listenedTo_->OnPOVChanged.RemoveListener(povToken_);
    povToken_ = {};
}

void HolderBase::HandOver(bool firstPerson) {
    const engine::Ref<HolderBase> self(this);
    HolderBase* twin = OtherPOVHolder.Get();
    // Both twins hear the switch. Going to third person, the first-person anchor compares false
    // with true and hands over, while its twin compares false with false and keeps what it has
    // received.
    if (firstPerson != IsFirstPerson && User() != nullptr && twin != nullptr) {
        ++serial_;
        ++twin->serial_;
        twin->SetUser(User());
        twin->CurrentHoldable = std::move(CurrentHoldable);
        twin->OnRelease = std::move(OnRelease);
        CurrentHoldable = nullptr;
        OnRelease = nullptr;
        SetUser(nullptr);
        visual_ = nullptr;
        DestroyChildren();
        twin->Player = Player;
        twin->SpawnHoldable();
    }
    if (!self) return;
    // Runs for both directions of a switch, whether or not a holding moved. The copy keeps the
    // callable alive if it clears or replaces OnPOVChanged.
    if (OnPOVChanged) {
        const POVCallback callback = OnPOVChanged;
        callback(firstPerson);
    }
}

void HolderBase::VisualLost() {
    visual_ = nullptr;
    // Goes through the normal release so that the user's release callback runs, and resets the
    // pose layer, as no new holdable follows.
    if (IPlayerHandUser* user = User()) Release(user, nullptr, nullptr, false, true);
}

}  // namespace Ondravex::Holdable
