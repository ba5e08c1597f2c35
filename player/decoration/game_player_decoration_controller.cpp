/*
 * Adds a pending purchase, a refund and the hiding of scene objects to the base controller's
 * hooks. Hold stores the purchase once the hold has started; OnWillPlaceObject checks the money
 * for it, and OnObjectPlaced runs its callback once. OnDecorationUnholded drops it if no placement
 * came first. OnPlaced and purchasedItem_ describe the same purchase, so they are set and cleared
 * together. The price is compared with the money here but not subtracted.
 */
#include "player/decoration/game_player_decoration_controller.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/currency_extension.hpp"
#include "core/instance.hpp"
#include "core/money.hpp"
#include "core/ondravex_localizer.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/transform.hpp"
#include "player/holdable/player_holdable_controller.hpp"
#include "ui/alert/alert.hpp"
#include "ui/particle/particle.hpp"
#include "ui/popup/popup.hpp"
#include "world/player_tool_controller.hpp"

namespace Ondravex::Decoration {

void GamePlayerDecorationController::Awake() {
    PlayerDecorationController::Awake();
    Instance::Set<GamePlayerDecorationController>(*this);
}

void GamePlayerDecorationController::Hold(DecorationItem& item, Callback onStarted,
                                          Callback onPlaced) {
    Holdable::PlayerHoldableController* holds = holdableController.Get();
    if (holds == nullptr) {
        engine::Log::Error("The player has no hold controller; the decoration is not held", this);
        return;
    }
    // A Ref instead of the plain reference, because the callback may run after this call has
    // returned.
    const engine::Ref<DecorationItem> bought(&item);
    holds->Hold(
        &item,
        engine::BindToOwner(
            *this,
            [this, bought, onStarted = std::move(onStarted), onPlaced = std::move(onPlaced)] {
                // onStarted is outside code and could destroy this controller; the Ref notices
                // that before the members below are written.
                const engine::Ref<GamePlayerDecorationController> self(this);
                if (onStarted) onStarted();
                if (!self) return;
                // Stored only now that the hold has succeeded, so a refused hold leaves no
                // purchase behind.
                OnPlaced = onPlaced;
                purchasedItem_ = bought;
            }),
        [](const std::string& message) { engine::Log::Error(message); }, false);
}

void GamePlayerDecorationController::OnObjectPlaced(DecorationItem& item) {
    PlayerDecorationController::OnObjectPlaced(item);
    if (!OnPlaced) return;
    // The callback is moved out and both members are cleared before it runs. It can therefore
    // start a new Hold without having that purchase wiped afterwards, and it cannot run twice.
    const Callback pending = std::move(OnPlaced);
    OnPlaced = nullptr;
    purchasedItem_ = nullptr;
    pending();
}

// Does not call the base version; the refund is paid in the confirmation of OnWillRemoveObject.
void GamePlayerDecorationController::OnObjectRemoved(engine::GameObject* /*obj*/,
                                                     DecorationItem& /*item*/) {}

void GamePlayerDecorationController::AddCancelInteraction() {
    if (IsTool(currentDecorationItem.Get())) return;
    PlayerDecorationController::AddCancelInteraction();
}

void GamePlayerDecorationController::OnDecorationHolded(DecorationItem& item) {
    PlayerDecorationController::OnDecorationHolded(item);
    if (IsTool(&item) || movingDecoration) return;
    DisabledObjectStates.clear();
    for (const engine::Ref<engine::GameObject>& object : DisabledObjects) {
        engine::GameObject* hidden = object.Get();
        if (hidden == nullptr) continue;
        // The active flag is recorded before the object is hidden, so one that was already
        // inactive stays inactive when the states are restored.
        DisabledObjectStates.push_back({object, hidden->activeSelf()});
        hidden->SetActive(false);
    }
}

void GamePlayerDecorationController::OnDecorationUnholded(DecorationItem& item) {
    // A hold that ends unplaced takes its purchase with it.
    OnPlaced = nullptr;
    purchasedItem_ = nullptr;
    if (IsTool(&item)) {
        if (auto* tools = GetComponent<PlayerToolController>()) {
            tools->UnholdTools();
        } else {
            engine::Log::Warning("The player has no tool wheel to put the tools away", this);
        }
        // Returns before the restore, since holding the tool hid nothing.
        return;
    }
    if (movingDecoration) return;
    // Moved to a local first, so a callback set off by SetActive cannot change the list during the
    // walk.
    const std::vector<DisabledObjectState> states = std::move(DisabledObjectStates);
    DisabledObjectStates.clear();
    for (const DisabledObjectState& state : states)
        if (engine::GameObject* object = state.Object.Get()) object->SetActive(state.ActiveSelf);
}

void GamePlayerDecorationController::OnWillPlaceObject(Action OnConfirm, Action OnCancel) {
    // The money may have been spent since the shop checked the price.
    if (OnPlaced && purchasedItem_ && purchasedItem_.Get() == currentDecorationItem.Get()) {
        const auto& money = Currency::Money::Count;
        // A negative price counts as 0. Cast directly, -5 would become a huge unsigned number that
        // no balance could reach. A balance equal to the price is enough: 250 pays for 250.
        const auto price = static_cast<std::uint64_t>(std::max(0, purchasedItem_->Price));
        if (!money || static_cast<std::uint64_t>(*money) < price) {
            UI::Alert::Alert::Push(UI::Alert::AlertType::Error,
                                   OndravexLocalizer::Localize("Not_Enough_Money_Message"));
            // Tells the caller that the placement is off. The purchase is not cleared here, so a
            // later attempt checks the money again.
            if (OnCancel) OnCancel();
            return;
        }
    }
    PlayerDecorationController::OnWillPlaceObject(std::move(OnConfirm), std::move(OnCancel));
}

int GamePlayerDecorationController::RefundOf(const DecorationItem& item) const {
    // Fractions are dropped: at 0.5, a price of 75 gives 37.5 and refunds 37.
    const double refund =
        std::trunc(static_cast<double>(DestroyMoneyPercentage * static_cast<float>(item.Price)));
    // NaN, infinite and negative results give 0, and the next test caps large ones. Both come
    // before the cast, because converting a double outside the range of int is undefined.
    if (!std::isfinite(refund) || refund <= 0) return 0;
    if (refund >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(refund);
}

void GamePlayerDecorationController::OnWillRemoveObject(DecorationItem& item, Action OnConfirm,
                                                        Action OnCancel) {
    // Worked out once, so the amount shown in the popup is the amount paid, even if the price
    // changes while it is open.
    const int refund = RefundOf(item);
    auto remove = engine::BindToOwner(*this, [this, refund, OnConfirm = std::move(OnConfirm)] {
        if (const auto& money = Currency::Money::Count) {
            money->Add(refund);
        } else {
            engine::Log::Error("No live money to refund the decoration into", this);
        }
        if (const engine::RectTransform* center = CenterOfScreen.Get())
            UI::Particle::Particle::CollectMoney(center->position());
        // Runs last and even when there was no live money to pay into, so the removal still goes
        // ahead.
        if (OnConfirm) OnConfirm();
    });
    UI::Popup::Popup::Show(
        "TextImageButton_Small", OndravexLocalizer::Localize("Remove_Decoration_Title"), false,
        false,
        {item.Icon,
         OndravexLocalizer::Localize("Remove_Decoration_Message",
                                     {Currency::CurrencyExtension::ToLongCurrency(refund)}),
         {OndravexLocalizer::Localize("Remove"), std::move(remove)},
         {OndravexLocalizer::Localize("Cancel"), std::move(OnCancel)}});
}

}  // namespace Ondravex::Decoration
