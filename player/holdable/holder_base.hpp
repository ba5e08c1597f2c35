#pragma once
// One hand anchor of one point-of-view body (right, left or both hands). A
// user occupies it with a holdable: the anchor then shows a copy of the
// holdable's visual as its child and cross-fades the active view's animator
// to the hand pose. The two-hand anchor lists both single hands as required
// anchors, which must be free too; each anchor knows its twin on the other
// body and hands its holding over to it when the view switches.
//
// Every callback runs inside the call that causes it. The anchor keeps its
// user and player by Ref; its callbacks are the user's (bound to it). A
// visual destroyed by anyone but the anchor counts as a release.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "player/holdable/holdable.hpp"

namespace Ondravex::PlayerController {
class Player;
}

namespace Ondravex::Holdable {

class HolderBase : public engine::Behaviour {
public:
    using Complete = std::function<void()>;
    using Failed = std::function<void(const std::string&)>;
    using ReleaseCallback = std::function<void(IPlayerHandUser*)>;
    using POVCallback = std::function<void(bool)>;

    static constexpr std::string_view kOccupiedByOther = "Hand Occupied By Other User";
    static constexpr std::string_view kOccupiedByTarget =
        "Hand Occupied By Target User, You Can Fix By Set ReplaceIfItsMine To True";
    static constexpr std::string_view kNotInUse = "Hand Currently Not In Use";

    HolderBase() = default;
    // A copy (Instantiate) takes the wiring only: it starts free.
    HolderBase(const HolderBase& other);
    HolderBase& operator=(const HolderBase&) = delete;
    ~HolderBase() override = default;

    HoldablePtr CurrentHoldable;
    // The point of view whose body carries this anchor.
    bool IsFirstPerson = true;
    std::vector<engine::Ref<HolderBase>> RequiredHolder;
    engine::Ref<HolderBase> OtherPOVHolder;
    ReleaseCallback OnRelease;
    POVCallback OnPOVChanged;
    // Found among the anchor's parents on creation when not wired.
    engine::Ref<PlayerController::Player> Player;

    // Null when free (or when the user is gone).
    IPlayerHandUser* User() const;
    // The copy of the holdable's visual shown now; null when none.
    engine::GameObject* Visual() const { return visual_.Get(); }

    // As the other Use; once occupied, `onPOVChanged` (when given) is kept
    // in OnPOVChanged, then `onComplete` runs.
    void Use(HoldablePtr holdable, IPlayerHandUser& user, Complete onComplete, Failed onFailed,
             POVCallback onPOVChanged, HandUsePermission permission, ReleaseCallback onRelease);
    // Occupies the anchor, releasing what holds it and its required anchors
    // as the permission allows; `onFailed` hears why not.
    void Use(HoldablePtr holdable, IPlayerHandUser& user, Complete onComplete, Failed onFailed,
             HandUsePermission permission, ReleaseCallback onRelease);
    // By the user holding it, or by anyone with releaseOtherUse.
    void Release(IPlayerHandUser* user, Complete onComplete, Failed onFailed, bool releaseOtherUse,
                 bool resetLayerMask);
    bool InUse() const;
    bool UsedBy(const IPlayerHandUser* user) const;
    void ReleaseRequiredHolders(IPlayerHandUser& user, const HoldablePtr& holdable,
                                Complete onComplete, Failed onFailed, HandUsePermission permission);
    void SpawnHoldable();
    void SetMask();

    void Awake() override;
    // Catches a player wired after creation.
    void Start() override;
    void OnDestroy() override;

private:
    friend class HeldVisual;

    // Joins the player's view switches once, for the anchor's whole life.
    void ListenToPlayer();

    void Occupy(HoldablePtr holdable, IPlayerHandUser& user, const Complete& onComplete,
                ReleaseCallback onRelease);
    void SetUser(IPlayerHandUser* user);
    void DestroyChildren();
    void CrossFade(HoldableHandUse handUse, const std::string& state) const;
    void HandOver(bool firstPerson);
    // The visual went without a release: release on behalf of the user.
    void VisualLost();

    engine::Ref<engine::Object> userObject_;
    IPlayerHandUser* user_ = nullptr;
    engine::Ref<engine::GameObject> visual_;
    engine::Ref<PlayerController::Player> listenedTo_;
    engine::ListenerToken povToken_;
    // Bumped whenever a holding starts, ends or moves, so a release notices
    // that a callback it ran already dealt with the holding.
    uint32_t serial_ = 0;
};

class PlayerHand : public HolderBase {};
class OXPlayerHand : public PlayerHand {};

}  // namespace Ondravex::Holdable
