#pragma once
// Puts items into the player's hands and takes them out again: shows the
// item's visual on the current view's anchor for its hand use, poses the
// hand and switches on the item's hand-target template, and tells listeners
// about each hold and release. Will-hold listeners may take a request over
// (the first that answers true answers the caller itself); will-unhold
// listeners may refuse a release. Registered under "PlayerHoldableController".
//
// Everything runs inside the call that sets it off. The events work over
// their listeners as they stood when raised, so a listener may add or remove
// listeners, hold or release; the listener lists are walked the same way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "player/holdable/holdable.hpp"
#include "player/holdable/holder_base.hpp"
#include "storage/item.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::PlayerController {
class Player;
}

namespace Ondravex::Holdable {

class HoldableItem;
class PlayerHolderInfo;
class PlayerIKController;

struct HandUsage {
    HoldablePtr Holdable;
    std::vector<engine::Ref<HolderBase>> Hands;
    // What the release event names when the holding ends.
    Storage::ItemRef Item;
};

class PlayerHoldableController : public engine::Behaviour, public IPlayerHandUser {
public:
    using Success = std::function<void()>;
    using Failed = std::function<void(const std::string&)>;
    struct HoldRequest {
        Storage::Item* item = nullptr;
        Success onSuccess;
        Failed onFailed;
        bool replaceCurrentUsage = false;
    };
    using WillHold = std::function<bool(const HoldRequest&)>;
    using WillUnHold = std::function<bool(const Holdable&)>;

    static constexpr std::string_view kNotControlled =
        "Cant unhold becouse holdable is not controlled by this.";

    PlayerHoldableController() = default;
    // A copy (Instantiate) takes the authored fields only: it holds nothing
    // and has no run-time listeners.
    PlayerHoldableController(const PlayerHoldableController& other);
    PlayerHoldableController& operator=(const PlayerHoldableController&) = delete;
    ~PlayerHoldableController() override = default;

    std::vector<HoldableIKTemplate> DefaultIKs;
    // Not consulted by Hold, whose own argument picks the permission.
    HandUsePermission Permission = HandUsePermission::ReplaceIfMine;
    engine::Ref<engine::GameObject> DefaultHoldableVisual;
    HoldableHandUse DefaultHoldableHand = HoldableHandUse::Right;
    engine::Event<Storage::Item*> OnHoldableHold;
    engine::Event<Storage::Item*> OnHoldableRelease;
    std::vector<WillHold> OnWillHoldListeners;
    std::vector<WillUnHold> OnWillUnHoldListeners;
    engine::Ref<PlayerController::Player> player;
    engine::Ref<PlayerIKController> IKController;
    // What an item that is not a HoldableItem shows.
    HoldablePtr DefaultHoldable;

    void Awake() override;

    virtual void Hold(Storage::Item* item, Success onSuccess, Failed onFailed,
                      bool ReplaceCurrentUsage);
    virtual void Unhold(const Holdable& holdable);
    virtual void UnholdAll();
    virtual void ActivateIK(const std::string& id);
    virtual void DeactivateIK(const std::string& id);
    // The shown visual of a held item; null when its anchor shows none.
    engine::Transform* GetHoldedItemTransform(const HoldableItem& item) const;
    static std::string GetLayerName(HoldableHandUse handUse);

    const std::vector<std::shared_ptr<HandUsage>>& Usages() const { return usages_; }

private:
    PlayerHolderInfo* CurrentHolders() const;
    const HoldableIKTemplate* FindTemplate(const std::string& id) const;
    // False when it was not in the list.
    bool RemoveUsage(const std::shared_ptr<HandUsage>& usage);

    std::vector<std::shared_ptr<HandUsage>> usages_;
};

class OXPlayerHoldableController : public PlayerHoldableController {};

}  // namespace Ondravex::Holdable
