#pragma once
// The request panel beside a menu storage: its own slots are the request
// slots. A take request lets the player move stacks out of the storage into
// the panel and hand them over; a give request offers stacks in the panel for
// the player to take into the storage. The panel is never saved: while a take
// request is open, the storage's saves still count the stacks lying in the
// panel as the storage's (SlotsToSave), so the saved storage never lacks what
// is being asked for before the request ends.
//
// Every request ends with exactly one outcome: success, cancel, or a refusal
// through its invalid callback.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "storage/take_give_option.hpp"
#include "storage/ui_storage.hpp"

namespace Ondravex::Storage {

class ExternalStorageUI;
class StaticStorage;
class StorageSlot;

class TakeGiveUI : public UIStorage {
public:
    using Slots = std::vector<std::shared_ptr<ItemInfo>>;

    // Registers in Instance.
    void Awake() override;
    // Builds SlotCount empty request slots, hides the panel and wires each
    // request slot's drag-and-drop to OnItemSwitch.
    void Start() override;

    // Refused with "Backpack is Busy" while a menu, this panel or the
    // storage's confirmation is shown, and with "Backpack Does Not Have All
    // Of The Items" when a listed collection is not held.
    void RequestTakeItem(TakeGiveOption option);
    // Refused with "Backpack Is Busy" as above, with "Request Has More Items
    // Than Slots" when it lists more collections than the panel has slots,
    // and with "Request Has An Unknown Item" for an item the registry does not
    // know.
    void RequestGiveItem(TakeGiveOption option);
    // Ends a take request with what lies in the panel and saves the storage.
    void ConfirmGiveItem();
    // Takes every offered stack that fits; once all are taken the request
    // has succeeded (a later Close reports nothing more).
    void TakeAllGift();
    // A take request gives every stack back and is cancelled; a give request
    // succeeds when everything was taken, else it is cancelled and what is
    // left is not given.
    void Close();
    // After a drag-and-drop between a request slot and another view.
    void OnItemSwitch(StorageSlot& first, StorageSlot& second);
    void CheckRequestedItem();
    void CheckGivenItem();

    static bool ItemContainsAtLeastOneTag(const Item& item, const std::vector<std::string>& tags);
    static bool ItemAssignableAtLeastOneType(const Item& item, const std::vector<ItemType>& types);

    // Whether a take request is open with stacks lying in the panel.
    bool HoldsRequestedItems() const;
    // The served storage's slots as they are to be saved: while a take request
    // is open, copies with the panel's stacks put back into them (topping up
    // stacks of their key, then empty slots, then new slots after the last).
    Slots SlotsToSave(const Storage& served) const;
    // For a storage's own save: its slots as SlotsToSave gives them when
    // this storage has a request panel, else as they are.
    static Slots SavedSlotsOf(const StaticStorage& served);

    // The storage this panel serves; its TakeGiver points back here.
    engine::Ref<StaticStorage> storage;
    engine::Ref<engine::Button> GiveButton;
    engine::Ref<engine::Button> TakeAllButton;
    engine::Ref<engine::GameObject> CloseButton;
    std::optional<TakeGiveOption> currentRequest;
    // The external storage panel beside the served storage, closed whenever a
    // request opens; found in the registry when first needed (a scene may have none).
    engine::Ref<ExternalStorageUI> externalStorage;
    // The panel's slots whenever they change through a request's clicks.
    engine::Event<const Slots&> OnItemRequestUpdated;

private:
    bool Busy() const;
    bool Shown() const;
    void Refuse(const TakeGiveOption& option, const std::string& message) const;
    // The storage a new request is served by; null once refused as busy.
    StaticStorage* ServingStorage(const TakeGiveOption& option, const std::string& busy) const;
    // Makes the request current and shows the panel with the offered stacks in
    // its slots, the storage closed for the caller to reopen.
    void ShowRequest(TakeGiveOption option, std::span<const std::pair<ItemRef, int>> offered,
                     bool canReceive, void (TakeGiveUI::*click)(StorageSlot&));
    // Puts a panel slot's stack back into the storage; `then` runs once it is in.
    // False when there is nothing to put back.
    bool PutBack(StorageSlot& view, std::function<void()> then);
    void WireViews(bool canReceive, void (TakeGiveUI::*click)(StorageSlot&));
    void InventoryClick(StorageSlot& slot);
    void TakeRequestSlotClick(StorageSlot& slot);
    void GiveRequestSlotClick(StorageSlot& slot);
    void ClearSlots();
    void RefreshStorage() const;
    void RaiseUpdated();
    // The request's OnSuccess, at most once per request.
    void Succeed(const TakeGiveOption::ItemList& items);
    StorageSlot* ViewAt(std::size_t index) const;
    void SetButton(engine::Button* button, bool shown, bool pressable) const;
    void CloseExternalStorage();

    // A give request whose success was already told.
    bool answered_ = false;
};

}  // namespace Ondravex::Storage
