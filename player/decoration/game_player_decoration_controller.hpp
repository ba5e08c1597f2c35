#pragma once
// The game's decoration rules over the framework's controller: a decoration
// bought in the shop is held with Hold and paid for only when it is placed
// (the price is checked once more then); destroying a placed decoration with
// the decoration tool refunds part of its price after a confirmation; some
// scene objects hide while a decoration other than the tool is held; the
// tool offers no "Cancel" and, released, puts every tool away through the
// tool wheel. Registered under "GamePlayerDecorationController" as well.
//
// A purchase that ends without a placement (cancelled, or released by
// anything else) is dropped: it is never charged by a later placement.

#include <functional>
#include <utility>
#include <vector>

#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "player/decoration/player_decoration_controller.hpp"

namespace Ondravex::Decoration {

class GamePlayerDecorationController : public PlayerDecorationController {
public:
    using Callback = std::function<void()>;

    struct DisabledObjectState {
        engine::Ref<engine::GameObject> Object;
        // Its own active flag when it was hidden.
        bool ActiveSelf = false;
    };

    // --- set in the scene
    // The share of an item's Price refunded when it is destroyed.
    float DestroyMoneyPercentage = 0.5f;
    // Where the refund's money particles start.
    engine::Ref<engine::RectTransform> CenterOfScreen;
    std::vector<engine::Ref<engine::GameObject>> DisabledObjects;

    // The pending purchase: run once, at its placement.
    Callback OnPlaced;
    std::vector<DisabledObjectState> DisabledObjectStates;

    // Holds a bought item, without replacing what the hands hold. On success
    // onStarted runs and onPlaced waits for the placement; a refused hold is
    // logged and calls neither.
    void Hold(DecorationItem& item, Callback onStarted, Callback onPlaced);

    void Awake() override;
    void OnObjectPlaced(DecorationItem& item) override;
    void OnObjectRemoved(engine::GameObject* obj, DecorationItem& item) override;
    void AddCancelInteraction() override;
    void OnDecorationHolded(DecorationItem& item) override;
    void OnDecorationUnholded(DecorationItem& item) override;
    void OnWillPlaceObject(Action OnConfirm, Action OnCancel) override;
    void OnWillRemoveObject(DecorationItem& item, Action OnConfirm, Action OnCancel) override;

    // The whole-number part of DestroyMoneyPercentage x the item's Price.
    int RefundOf(const DecorationItem& item) const;

private:
    // The item the pending purchase is for.
    engine::Ref<DecorationItem> purchasedItem_;
};

}  // namespace Ondravex::Decoration
