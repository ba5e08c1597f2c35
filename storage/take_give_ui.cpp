/*
 * Runs the panel where a player hands over requested items or collects offered ones.
 * RequestTakeItem and RequestGiveItem check a request, then ShowRequest stores it in
 * currentRequest, fills and wires the slots, and the served storage is opened beside the panel.
 * Clicks and swaps move stacks between the two, and each move updates the buttons. A take ends in
 * ConfirmGiveItem or Close, a give in TakeAllGift or Close. Stacks in the panel during a take have
 * left the storage's slots but still belong to it, so SlotsToSave counts them back in for saving.
 */
#include "storage/take_give_ui.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "storage/external_storage_ui.hpp"
#include "storage/static_storage.hpp"
#include "storage/storage_slot.hpp"
#include "storage/take_give_confirmation.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Storage {

namespace {

// What an empty request slot counts toward the quota of a free request.
constexpr int64_t kFreeSlotQuota = 20;

bool IsEmpty(const std::shared_ptr<ItemInfo>& slot) {
    return ItemInfoExtension::IsEmpty(slot);
}

}  // namespace

// Registered in Awake, which the engine runs before Start, so other scripts can look the panel up
// from their own Start.
void TakeGiveUI::Awake() {
    Instance::Set<TakeGiveUI>(*this);
}

void TakeGiveUI::Start() {
    StorageData empty;
    // A negative SlotCount is raised to 0, since the cast to size_t would turn it into a huge
    // size.
    empty.Items.resize(static_cast<std::size_t>(std::max(SlotCount, 0)));
    Init(empty);
    // The panel starts hidden, and Shown and Busy read this same active flag.
    gameObject().SetActive(false);
    if (auto* menu = GetComponent<::Ondravex::UI::Menu>()) menu->SetEnabled(true);
    if (transform().childCount() > 0) transform().GetChild(0).gameObject().SetActive(true);
    for (const engine::Ref<StorageSlot>& ref : slots) {
        StorageSlot* view = ref.Get();
        if (view == nullptr) continue;
        view->OnItemSwitch.RemoveAllListeners();
        // The listener holds a Ref and looks the view up at each event instead of keeping a raw
        // pointer, so an event for a view that is gone does nothing.
        view->OnItemSwitch.AddListener(*this, [this, ref](StorageSlot& other) {
            if (StorageSlot* self = ref.Get()) OnItemSwitch(*self, other);
        });
    }
}

// The panel is looked up on first need and then kept. If none is registered yet, the next call
// tries again.
void TakeGiveUI::CloseExternalStorage() {
    if (!externalStorage && Instance::Has<ExternalStorageUI>())
        externalStorage = Instance::Get<ExternalStorageUI>();
    if (ExternalStorageUI* panel = externalStorage.Get()) panel->Close();
}

bool TakeGiveUI::Shown() const {
    return gameObject().activeSelf();
}

// An open panel counts as busy, which keeps a second request from overwriting currentRequest while
// the first one is running.
bool TakeGiveUI::Busy() const {
    const ::Ondravex::UI::MenuManager* root = ::Ondravex::UI::MenuManager::singleton.Get();
    if (root != nullptr && root->HasMenuShowed()) return true;
    if (Shown()) return true;
    const StaticStorage* served = storage.Get();
    return served != nullptr && TakeGiveConfirmation::IsOpen(*served);
}

void TakeGiveUI::Refuse(const TakeGiveOption& option, const std::string& message) const {
    if (option.OnRequestInvalid) option.OnRequestInvalid(message);
}

// Common entry check of both request kinds. On a null result the request has already been refused,
// so callers just return. A panel tied to no storage answers with the busy text and also logs an
// error.
StaticStorage* TakeGiveUI::ServingStorage(const TakeGiveOption& option,
                                          const std::string& busy) const {
    if (Busy()) {
        Refuse(option, busy);
        return nullptr;
    }
    StaticStorage* served = storage.Get();
    if (served == nullptr) {
        engine::Log::Error("This request panel serves no storage", this);
        Refuse(option, busy);
    }
    return served;
}

// Expects offered to have no more entries than Items, because entry i goes into slot i without a
// bounds check; RequestGiveItem tests this first. Callers must copy what they still need from
// option before moving it in.
void TakeGiveUI::ShowRequest(TakeGiveOption option,
                             std::span<const std::pair<ItemRef, int>> offered, bool canReceive,
                             void (TakeGiveUI::*click)(StorageSlot&)) {
    currentRequest = std::move(option);
    // Each request starts unanswered. Otherwise the answer to the previous one would make Succeed
    // and Close skip this one's callback.
    answered_ = false;
    gameObject().SetActive(true);
    // Old stacks are cleared before the offer goes in, and WireViews comes last because it also
    // redraws each view with its new content.
    ClearSlots();
    for (std::size_t i = 0; i < offered.size(); ++i)
        Items[i]->TryInsert(offered[i].first, offered[i].second);
    WireViews(canReceive, click);
    StaticStorage* served = storage.Get();
    // An open storage is closed here so that the caller's open starts afresh with the filter and
    // click handler of this request.
    if (served != nullptr && served->Active) served->close();
}

// Returns true when the stack was offered to the storage, not when it was accepted. The slot is
// cleared only in the success callback, so a stack with no room stays in the panel.
bool TakeGiveUI::PutBack(StorageSlot& view, std::function<void()> then) {
    StaticStorage* served = storage.Get();
    if (served == nullptr || view.IsEmpty()) return false;
    // The callback uses the index for the data and a Ref for the view, so it does not depend on
    // the view still existing.
    const std::size_t index = static_cast<std::size_t>(view.Index());
    const engine::Ref<StorageSlot> ref(&view);
    served->AddItem(view.Item->Item, view.Item->Count, [this, index, ref, then = std::move(then)] {
        if (index < Items.size()) Items[index]->Clear();
        if (StorageSlot* live = ref.Get()) live->UpdateVisual();
        RefreshStorage();
        then();
    });
    return true;
}

void TakeGiveUI::SetButton(engine::Button* button, bool shown, bool pressable) const {
    if (button == nullptr) return;
    button->gameObject().SetActive(shown);
    button->SetInteractable(pressable);
}

StorageSlot* TakeGiveUI::ViewAt(std::size_t index) const {
    return index < slots.size() ? slots[index].Get() : nullptr;
}

void TakeGiveUI::RaiseUpdated() {
    OnItemRequestUpdated.Invoke(Items);
}

void TakeGiveUI::RefreshStorage() const {
    if (StaticStorage* served = storage.Get()) served->refresh();
}

// Discards the stacks without returning them, so anything that should survive must be moved or
// collected first.
void TakeGiveUI::ClearSlots() {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]) Items[i]->Clear();
        if (StorageSlot* view = ViewAt(i)) view->UpdateVisual();
    }
}

// Takes pass canReceive as true so that stacks can be dropped in, gives pass false. Old click
// listeners are removed first, or a view would run the handlers of earlier requests as well.
void TakeGiveUI::WireViews(bool canReceive, void (TakeGiveUI::*click)(StorageSlot&)) {
    for (const engine::Ref<StorageSlot>& ref : slots) {
        StorageSlot* view = ref.Get();
        if (view == nullptr) continue;
        view->CanReceiveItem = canReceive;
        view->CanDropItem = false;
        view->UpdateVisual();
        view->OnClickEvent.RemoveAllListeners();
        view->OnClickEvent.AddListener(*this, [this, ref, click] {
            if (StorageSlot* live = ref.Get()) (this->*click)(*live);
        });
    }
}

void TakeGiveUI::Succeed(const TakeGiveOption::ItemList& items) {
    if (answered_ || !currentRequest) return;
    // Set before the callback runs, so a Close called from inside it finds the request answered
    // and does not answer again.
    answered_ = true;
    // Copied out because the callback may end in resetting currentRequest, which would destroy the
    // function while it is running.
    const TakeGiveOption::SuccessCallback onSuccess = currentRequest->OnSuccess;
    if (onSuccess) onSuccess(items);
}

// An empty tag list matches no item, since any_of over nothing is false. The same holds for the
// type test below.
bool TakeGiveUI::ItemContainsAtLeastOneTag(const Item& item, const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&item](const std::string& tag) { return item.HasTag(tag); });
}

bool TakeGiveUI::ItemAssignableAtLeastOneType(const Item& item,
                                              const std::vector<ItemType>& types) {
    return std::any_of(types.begin(), types.end(),
                       [&item](const ItemType& type) { return type.IsAssignableFrom(item); });
}

// --- take requests
// ---------------------------------------------------------------

void TakeGiveUI::RequestTakeItem(TakeGiveOption option) {
    // All refusals come before the first visible change, so a refused request leaves buttons,
    // slots and storage as they were.
    StaticStorage* served = ServingStorage(option, "Backpack is Busy");
    if (served == nullptr) return;
    if (option.Items) {
        for (const ItemCollection& collection : *option.Items)
            if (!collection.Item || !served->Contains(collection.Item->Key, collection.Count))
                return Refuse(option, "Backpack Does Not Have All Of The Items");
    }
    RaiseUpdated();
    // The give button is shown but cannot be pressed yet, as nothing has been handed over.
    // CheckRequestedItem turns it on.
    SetButton(GiveButton.Get(), true, false);
    SetButton(TakeAllButton.Get(), false, false);
    if (engine::GameObject* close = CloseButton.Get()) close->SetActive(option.Cancelable);
    CloseExternalStorage();

    std::vector<std::string> keys;
    if (option.Items)
        for (const ItemCollection& collection : *option.Items) keys.push_back(collection.Item->Key);
    // Captures copies of tags, types and keys because option is moved into ShowRequest before the
    // storage uses the filter. Tags win over types when both are set. With neither, only the
    // listed keys pass, so a request without any constraint shows no item.
    StaticStorage::Filter filter = [tags = option.ItemTags, types = option.ItemTypes,
                                    keys](const ItemInfo& slot) {
        if (ItemInfoExtension::IsEmpty(&slot)) return false;
        if (tags) return ItemContainsAtLeastOneTag(*slot.Item, *tags);
        if (!types) return std::find(keys.begin(), keys.end(), slot.Key) != keys.end();
        return ItemAssignableAtLeastOneType(*slot.Item, *types);
    };

    ShowRequest(std::move(option), {}, true, &TakeGiveUI::TakeRequestSlotClick);
    served->open(filter,
                 engine::BindToOwner(*this, [this](StorageSlot& slot) { InventoryClick(slot); }),
                 false, false);
}

// Moves as much of the clicked stack as the request still wants into the panel, slot by slot in
// index order.
void TakeGiveUI::InventoryClick(StorageSlot& clicked) {
    if (!currentRequest || currentRequest->Giving) return;
    if (clicked.IsEmpty()) return;
    // Item and key are copied up front, because the loop below takes pieces out of the clicked
    // slot and still needs both afterwards.
    const ItemRef item = clicked.Item->Item;
    const std::string key = item->Key;

    // For a free request the quota is the room of the whole panel: two empty slots and one holding
    // an item with a MaxStack of 5 give 20 + 20 + 5 = 45. For a listed one it is the count of the
    // first collection with this key, and 0 if there is none, so nothing moves.
    int64_t quota = 0;
    if (currentRequest->IsFree()) {
        for (const auto& slot : Items)
            quota += IsEmpty(slot) ? kFreeSlotQuota : slot->Item->MaxStack;
    } else if (currentRequest->Items) {
        for (const ItemCollection& collection : *currentRequest->Items) {
            if (collection.Item && collection.Item->Key == key) {
                quota = collection.Count;
                break;
            }
        }
    }
    int64_t held = 0;
    for (const auto& slot : Items)
        if (!IsEmpty(slot) && slot->Key == key) held += slot->Count;

    // With 10 asked for, 4 already in the panel and 8 clicked, n is min(8, 10 - 4) = 6. If the
    // panel already holds the quota or more, n is zero or negative and the loop does not run.
    int64_t n = std::min<int64_t>(clicked.Item->Count, quota - held);
    for (std::size_t i = 0; i < Items.size() && n > 0; ++i) {
        ItemInfo& request = *Items[i];
        int64_t room = 0;
        if (IsEmpty(Items[i])) {
            // A slot can look empty and still keep an item that is not known. It is passed over so
            // that its content is not overwritten.
            if (request.KeepsUnknownItem()) continue;
            room = item->MaxStack;
        } else if (request.Key == key) {
            room = request.StackLimit(*item) - request.Count;
        } else {
            continue;
        }
        // With n at 6, a matching stack with room for 2 gets 2, and the remaining 4 go on to the
        // next slot that fits.
        const int b = static_cast<int>(std::min(room, n));
        if (b <= 0) continue;
        // Taken from the storage first and inserted second, so the pieces never exist twice. If
        // the insert fails they go back to the clicked slot, and n stays as it was for the next
        // slot.
        if (!clicked.Item->TryTake(*item, b)) break;
        if (!request.TryInsert(item, b)) {
            clicked.Item->TryInsert(item, b);
            continue;
        }
        if (StorageSlot* view = ViewAt(i)) {
            view->UpdateVisual();
            view->ClickShake();
        }
        n -= b;
    }
    // The storage keeps its record as it was: its saves count the panel's stacks
    // as its own.
    RefreshStorage();
    clicked.UpdateVisual();
    RaiseUpdated();
    CheckRequestedItem();
}

// The button check waits for the storage to accept the stack, while listeners are told as soon as
// it has been offered.
void TakeGiveUI::TakeRequestSlotClick(StorageSlot& view) {
    if (PutBack(view, [this] { CheckRequestedItem(); })) RaiseUpdated();
}

// Decides whether the give button can be pressed. A free request needs one filled slot; a listed
// one needs each collection in full. With 5 of one item and 2 of another asked for, holding 5 and
// 1 keeps the button off.
void TakeGiveUI::CheckRequestedItem() {
    engine::Button* give = GiveButton.Get();
    if (give == nullptr || !currentRequest || currentRequest->Giving) return;
    bool pressable = false;
    if (currentRequest->IsFree()) {
        pressable = std::any_of(Items.begin(), Items.end(),
                                [](const auto& slot) { return !IsEmpty(slot); });
    } else {
        pressable = true;
        if (currentRequest->Items) {
            for (const ItemCollection& collection : *currentRequest->Items) {
                // Summed over all slots, since one item can be spread over several stacks.
                int64_t held = 0;
                for (const auto& slot : Items)
                    if (!IsEmpty(slot) && slot->Key == collection.Item->Key) held += slot->Count;
                if (held < collection.Count) pressable = false;
            }
        }
    }
    give->SetInteractable(pressable);
}

// Finishes a take by handing the panel's stacks to the success callback. Called with no request it
// just closes panel and storage, and during a give it does nothing.
void TakeGiveUI::ConfirmGiveItem() {
    if (currentRequest && currentRequest->Giving) return;
    const bool taking = currentRequest.has_value();
    if (taking) {
        std::vector<ItemCollection> handed;
        for (const auto& slot : Items)
            if (!IsEmpty(slot)) handed.push_back({.Item = slot->Item, .Count = slot->Count});
        // Moved out and reset before the callback, so the panel holds neither request nor stacks
        // while foreign code runs. The panel is still shown at that point, so a new request made
        // from inside the callback is refused as busy.
        const TakeGiveOption request = std::move(*currentRequest);
        currentRequest.reset();
        ClearSlots();
        if (request.OnSuccess) request.OnSuccess(std::move(handed));
    }
    ClearSlots();
    gameObject().SetActive(false);
    if (StaticStorage* served = storage.Get()) {
        served->close();
        // The request is over: the storage's record now lets go of what was handed
        // over.
        if (taking) served->Save();
    }
}

// --- give requests
// ---------------------------------------------------------------

void TakeGiveUI::RequestGiveItem(TakeGiveOption option) {
    StaticStorage* served = ServingStorage(option, "Backpack Is Busy");
    if (served == nullptr) return;
    std::vector<std::pair<ItemRef, int>> offered;
    if (option.Items) {
        // Each collection takes exactly one slot, so three collections need at least three slots,
        // however small their counts are.
        if (option.Items->size() > Items.size())
            return Refuse(option, "Request Has More Items Than Slots");
        const Registry& registry = References();
        for (const ItemCollection& collection : *option.Items) {
            // A null item is mapped to end(), so it is refused by the same test as a key that is
            // not registered. The offer then uses the registry's item, not the one passed in.
            const auto found =
                collection.Item ? registry.find(collection.Item->Key) : registry.end();
            if (found == registry.end() || !found->second)
                return Refuse(option, "Request Has An Unknown Item");
            offered.emplace_back(found->second.Get(), collection.Count);
        }
    }
    RaiseUpdated();
    SetButton(GiveButton.Get(), false, false);
    SetButton(TakeAllButton.Get(), true, true);
    if (engine::GameObject* close = CloseButton.Get()) close->SetActive(option.Cancelable);
    CloseExternalStorage();

    ShowRequest(std::move(option), offered, false, &TakeGiveUI::GiveRequestSlotClick);
    // Opened without a filter or a click handler: during a give the player only collects, so
    // clicks in the storage have no task here.
    served->open({}, {}, false, false);
}

// Both the buttons and the listeners are updated in the callback, so nothing is announced when the
// storage does not accept the stack.
void TakeGiveUI::GiveRequestSlotClick(StorageSlot& view) {
    PutBack(view, [this] {
        CheckGivenItem();
        RaiseUpdated();
    });
}

// Offers each stack to the storage on its own, so those that fit are stored even when others do
// not. Success is reported only when no stack is left; the rest stay in the panel for another try.
void TakeGiveUI::TakeAllGift() {
    StaticStorage* served = storage.Get();
    if (served == nullptr || !currentRequest || !currentRequest->Giving) return;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (IsEmpty(Items[i])) continue;
        served->AddItem(Items[i]->Item, Items[i]->Count, [this, i] {
            Items[i]->Clear();
            if (StorageSlot* view = ViewAt(i)) view->UpdateVisual();
        });
    }
    // Reads the slots straight after the loop, so it counts on AddItem having run its callback by
    // then.
    if (std::none_of(Items.begin(), Items.end(), [](const auto& slot) { return !IsEmpty(slot); }))
        Succeed(std::nullopt);
    CheckGivenItem();
    RaiseUpdated();
}

void TakeGiveUI::CheckGivenItem() {
    const bool anyFilled =
        std::any_of(Items.begin(), Items.end(), [](const auto& slot) { return !IsEmpty(slot); });
    if (engine::Button* takeAll = TakeAllButton.Get()) takeAll->SetInteractable(anyFilled);
    // An offer that cannot be cancelled hides the close button until the last stack has been
    // collected. For a cancelable one the button keeps the state set when the request was opened.
    if (currentRequest && !currentRequest->Cancelable)
        if (engine::GameObject* close = CloseButton.Get()) close->SetActive(!anyFilled);
}

// --- closing
// ----------------------------------------------------------------------

void TakeGiveUI::Close() {
    StaticStorage* served = storage.Get();
    if (served == nullptr) return;
    // With no request and a closed storage there is nothing to end, so repeated calls are
    // harmless.
    if (!currentRequest && !served->Active) return;
    const bool anyFilled =
        std::any_of(Items.begin(), Items.end(), [](const auto& slot) { return !IsEmpty(slot); });
    if (currentRequest && currentRequest->Giving) {
        if (anyFilled) {
            // An offer that was already answered is not cancelled as well, so the caller gets one
            // answer.
            if (!answered_ && currentRequest->OnCancel) currentRequest->OnCancel();
        } else {
            Succeed(std::nullopt);
        }
        // Leftover stacks of an offer are dropped here. They never belonged to the storage, so
        // nothing is returned to it.
        ClearSlots();
        currentRequest.reset();
    } else if (currentRequest) {
        for (std::size_t i = 0; i < Items.size(); ++i) {
            if (IsEmpty(Items[i])) continue;
            served->AddItem(Items[i]->Item, Items[i]->Count, [this, i] {
                Items[i]->Clear();
                if (StorageSlot* view = ViewAt(i)) view->UpdateVisual();
            });
        }
        if (std::any_of(Items.begin(), Items.end(),
                        [](const auto& slot) { return !IsEmpty(slot); })) {
            // Room taken since the stacks came out: they wait here rather than being
            // lost.
            engine::Log::Warning(
                "The storage has no room for every stack of the request; they stay "
                "in the panel",
                this);
            RefreshStorage();
            // Leaves before the cancel callback and with currentRequest still set, so the request
            // goes on and Close can be called again once there is room.
            return;
        }
        // The request is taken out before OnCancel runs, so the callback finds the panel without
        // one.
        const TakeGiveOption request = std::move(*currentRequest);
        currentRequest.reset();
        if (request.OnCancel) request.OnCancel();
    }
    if (auto* menu = GetComponent<::Ondravex::UI::Menu>()) {
        menu->Close();
    } else {
        gameObject().SetActive(false);
    }
    served->close();
}

// --- swaps and saving
// -------------------------------------------------------------

void TakeGiveUI::OnItemSwitch(StorageSlot& first, StorageSlot& second) {
    const bool firstOwn = first.storage.Get() == this;
    const bool secondOwn = second.storage.Get() == this;
    // Just swaps between the panel and another storage matter. One within the panel, or one that
    // does not touch it, leaves the panel's totals unchanged.
    if (firstOwn == secondOwn) return;
    StorageSlot& p = firstOwn ? first : second;
    StorageSlot& o = firstOwn ? second : first;
    // An empty panel slot brought nothing in, so there is nothing to limit.
    if (p.IsEmpty() || !currentRequest) return;

    if (currentRequest->Giving) {
        // A stack of the storage exchanged into the panel would be given away
        // with the offer: it goes back where it came from.
        if (!o.IsEmpty() && o.Item->Key != p.Item->Key) {
            p.Item->Switch(*o.Item);
            p.UpdateVisual();
            o.UpdateVisual();
        }
        CheckGivenItem();
        return;
    }
    if (currentRequest->IsFree()) {
        CheckRequestedItem();
        return;
    }

    const std::string key = p.Item->Key;
    int64_t sum = 0;
    for (const auto& slot : Items)
        if (!IsEmpty(slot) && slot->Key == key) sum += slot->Count;
    // An item no collection asks for goes back whole.
    int64_t wanted = 0;
    if (currentRequest->Items) {
        for (const ItemCollection& collection : *currentRequest->Items) {
            if (collection.Item && collection.Item->Key == key) {
                wanted = collection.Count;
                break;
            }
        }
    }
    if (sum > wanted) {
        // The excess can go straight back if the other slot is empty or holds the same item. If it
        // now holds a different item, the two stacks were exchanged, and the exchange is undone as
        // a whole.
        const bool mergeBack = o.IsEmpty() || o.Item->Key == key;
        if (mergeBack) {
            const ItemRef item = p.Item->Item;
            // With 10 asked for, 6 in one panel slot and 8 just dropped in another, sum is 14 and
            // 4 go back. The bound by p's count keeps the correction to the slot that was swapped.
            const int excess = static_cast<int>(std::min<int64_t>(sum - wanted, p.Item->Count));
            p.Item->TryTake(*item, excess);
            if (!o.Item || !o.Item->TryInsert(item, excess)) {
                // The other slot cannot hold it all: the storage takes it where it has
                // room.
                StaticStorage* served = storage.Get();
                // Last resort: if the storage has no room either, the excess returns to the panel
                // slot it was just taken from, so no piece is lost.
                const auto putBack = [&p, item, excess] { p.Item->TryInsert(item, excess); };
                if (served != nullptr) {
                    served->AddItem(item, excess, {}, putBack);
                    RefreshStorage();
                } else {
                    putBack();
                }
            }
        } else {
            p.Item->Switch(*o.Item);
        }
        p.UpdateVisual();
        o.UpdateVisual();
    }
    CheckRequestedItem();
}

// True only during a take, when the panel's stacks belong to the storage. Stacks of an offer do
// not, and must not be saved with it.
bool TakeGiveUI::HoldsRequestedItems() const {
    if (!currentRequest || currentRequest->Giving) return false;
    return std::any_of(Items.begin(), Items.end(), [](const auto& slot) { return !IsEmpty(slot); });
}

// Builds the slots to record for a storage while some of its stacks are in the panel. A different
// storage, or a panel without such stacks, gets its own slots back unchanged.
TakeGiveUI::Slots TakeGiveUI::SlotsToSave(const Storage& served) const {
    if (&served != storage.Get() || !HoldsRequestedItems()) return served.Items;
    Slots copies;
    copies.reserve(served.Items.size());
    // Each slot is copied into a new ItemInfo, because the inserts below would otherwise change
    // the live storage. A null slot becomes an empty one, which keeps the positions.
    for (const auto& slot : served.Items)
        copies.push_back(std::make_shared<ItemInfo>(slot ? *slot : ItemInfo{}));
    for (const auto& request : Items) {
        if (IsEmpty(request)) continue;
        const ItemRef item = request->Item;
        int64_t left = request->Count;
        // Stacks of the same item are filled first, then empty slots, then extra slots. With a
        // limit of 20, a request stack of 30 puts 5 on a stack of 15, 20 into an empty slot and
        // the last 5 into an extra one.
        for (const auto& copy : copies) {
            if (left <= 0 || IsEmpty(copy) || copy->Key != request->Key) continue;
            const int put = static_cast<int>(
                std::min<int64_t>(left, copy->StackLimit(*item) - int64_t{copy->Count}));
            if (put > 0 && copy->TryInsert(item, put)) left -= put;
        }
        for (const auto& copy : copies) {
            if (left <= 0 || !IsEmpty(copy) || copy->KeepsUnknownItem()) continue;
            const int put = static_cast<int>(std::min<int64_t>(left, copy->StackLimit(*item)));
            if (put > 0 && copy->TryInsert(item, put)) left -= put;
        }
        // The result can be longer than the storage's own slot list, so that no piece is missing
        // from the record. The lower bound of 1 makes left shrink on each pass even for a MaxStack
        // of 0, so the loop ends.
        while (left > 0) {
            auto extra = std::make_shared<ItemInfo>();
            const int put = static_cast<int>(std::min<int64_t>(left, std::max(item->MaxStack, 1)));
            extra->TryInsert(item, put);
            copies.push_back(std::move(extra));
            left -= put;
        }
    }
    return copies;
}

// Lets a caller that knows only the storage get the slots to record. Without a panel nothing can
// be held outside, so the storage's own slots are complete.
TakeGiveUI::Slots TakeGiveUI::SavedSlotsOf(const StaticStorage& served) {
    const TakeGiveUI* panel = served.TakeGiver.Get();
    return panel != nullptr ? panel->SlotsToSave(served) : served.Items;
}

}  // namespace Ondravex::Storage
