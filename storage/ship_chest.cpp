/*
 * Connects the game to one live chest: static calls find it through Live(), then open or close its
 * menu or hand a give or take request, with its callbacks, to TakeGiveRequests. Awake has to run
 * first, since it fills the item registry and sets the shared instance; Start then loads the slots
 * and leaves the menu hidden. Opening builds on StaticStorage but turns dropping off. What a
 * slot's label says depends on whether the request panel is showing a request at that moment.
 */
#include "storage/ship_chest.hpp"

#include <algorithm>
#include <utility>

#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/ui/image.hpp"
#include "fishing/game_fish_item.hpp"
#include "quest/quest_manager.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/ox_take_price_counter.hpp"
#include "storage/storage_slot.hpp"
#include "storage/storages_data.hpp"
#include "storage/take_give_requests.hpp"
#include "storage/take_give_ui.hpp"

using Ondravex::Storage::ItemInfo;
using Ondravex::Storage::ItemInfoExtension;
using Ondravex::Storage::OXTakePriceCounter;
using Ondravex::Storage::StoragesData;
using Ondravex::Storage::TakeGiveRequests;
using Ondravex::Storage::TakeGiveUI;

namespace {

// The instance reference is static and does not belong to any one chest object. Once it is null,
// Live() looks the chest up in Instance again.
const engine::StaticReset kReset([] { ShipChest::instance = nullptr; });

// Shared by the static calls and the instance requests, so both refuse with the same wording.
const TakeGiveRequests::Messages kMessages{.Busy = "Fish Chest Is Busy",
                                           .Full = "Fish Chest Is Full",
                                           .NotEnough = "Fish Chest Does Not Have Enough Item"};

}  // namespace

// The item registry is filled here, ahead of the Load that Start runs. FillReferences replaces an
// earlier list from the same chest, so running this again does not pile up entries.
void ShipChest::Awake() {
    FillReferences(*this, references);
    Instance::Set<ShipChest>(*this);
    instance = this;
    StaticStorage::Awake();
}

// StaticStorage::Start calls the virtual Load, so the slots are already built when the click
// handler is set. The handler replaces the one from the StaticStorage constructor, which only logs
// the click.
void ShipChest::Start() {
    StaticStorage::Start();
    OnItemClick = engine::BindToOwner(*this, [this](StorageSlot& view) { ShowItemInfo(view); });
}

// Reached through DefaultItemClick, that is, only when the menu was opened without a click handler
// of its own. A click on an empty slot returns before the panel is touched, so the panel keeps
// what it last showed.
void ShipChest::ShowItemInfo(StorageSlot& view) {
    engine::GameObject* panel = ClickItemMenu.Get();
    if (panel == nullptr || view.IsEmpty()) return;
    panel->SetActive(true);
    engine::Transform& parts = panel->transform();
    // The child counts are tested before GetChild, so a panel with fewer parts is filled as far as
    // it goes: with two children it gets the icon but no name.
    if (parts.childCount() > 0)
        if (auto* image = parts.GetChild(0).GetComponent<engine::Image>())
            image->sprite = view.Item->Item->Icon;
    if (parts.childCount() > 2)
        if (auto* label = parts.GetChild(2).GetComponent<engine::Text>())
            label->text = Ondravex::OndravexLocalizer::LocalizeGroup(view.Item->Key, "Fishs");
}

void ShipChest::Load() {
    LoadKeyed(STORAGE_KEY);
    StartClosed();
}

// SaveKeyed is not used because it writes Items as they stand. SavedSlotsOf supplies the list
// instead, so stacks moved to the request panel are still written with the chest.
void ShipChest::Save() {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    data->StoreExternal(STORAGE_KEY, TakeGiveUI::SavedSlotsOf(*this));
    data->Save();
}

// Only ever grows: with 20 slots and a SlotCount of 25 it adds 5, and with 25 slots and a
// SlotCount of 20 it does nothing.
void ShipChest::GrowToSlotCount() {
    const auto have = static_cast<int64_t>(Items.size());
    if (SlotCount > have) AddSlots(static_cast<int>(SlotCount - have));
}

// Through this, Storage lets adds overflow into the holdable storage and takes draw on it once the
// chest's own slots run short, and open filters its views as well. With no reference set, the
// chest works alone.
Ondravex::Storage::Storage* ShipChest::ConnectedStorages() const {
    return holdableStorage.Get();
}

// The base call goes on to the virtual four-argument open, so it lands in the override below and
// dropping is off here too. The event and the counter follow even when the menu was already open
// and the base did nothing.
void ShipChest::open() {
    StaticStorage::open();
    Ondravex::Quest::QuestManager::RegisterEvent("Player_Open_Ship_Chest", true);
    if (engine::Text* counter = SlotCounterText.Get()) {
        // Counts filled slots, not pieces: 7 filled slots with a SlotCount of 20 read "7/20",
        // however large the stacks are.
        const auto used = std::count_if(Items.begin(), Items.end(), [](const auto& slot) {
            return !ItemInfoExtension::IsEmpty(slot);
        });
        counter->text = std::to_string(used) + "/" + std::to_string(SlotCount);
    }
}

void ShipChest::open(Filter filter, SlotCallback OnClick, bool ShowCloseButton,
                     bool /*CanDropItem*/) {
    // The StaticStorage:: qualifier matters, since a plain call would come back to this override
    // without end. The false is also what StaticStorage remembers, so refresh keeps dropping off.
    StaticStorage::open(std::move(filter), std::move(OnClick), ShowCloseButton, false);
}

// All three conditions are needed: a panel can exist without a request, and a request can be there
// while the panel is hidden.
bool ShipChest::ShowsPrices() const {
    const TakeGiveUI* panel = TakeGiver.Get();
    return panel != nullptr && panel->currentRequest.has_value() &&
           panel->gameObject().activeSelf();
}

std::string ShipChest::GetItemCountText(const ItemInfo& slot) const {
    if (!ShowsPrices()) return std::to_string(slot.Count);
    // Without this test an empty slot would fall through to the last line and be labelled with its
    // count.
    if (ItemInfoExtension::IsEmpty(&slot)) return {};
    // The price asked for is that of one piece, whatever the stack holds: three fish at 40 each
    // read "40", not "120".
    if (dynamic_cast<const GameFishItem*>(slot.Item.Get()) != nullptr)
        return std::to_string(OXTakePriceCounter::SalePrice(*slot.Item, 1));
    // Anything else in the chest keeps showing how many there are.
    return std::to_string(slot.Count);
}

// Without prices a single piece gets no label. With prices it needs one, because the text is then
// its price, so the Count test is skipped.
bool ShipChest::ShowItemCountText(const ItemInfo* slot) const {
    if (ItemInfoExtension::IsEmpty(slot)) return false;
    return ShowsPrices() || slot->Count > 1;
}

// --- the facade
// ---------------------------------------------------------------------

ShipChest* ShipChest::Live() {
    // The lookup runs only while the reference is empty, and its result is kept for later calls.
    // Has is asked first, so Get is called only for a registered chest.
    if (!instance && Instance::Has<ShipChest>()) instance = Instance::Get<ShipChest>();
    ShipChest* live = instance.Get();
    if (live == nullptr) engine::Log::Error("There is no fish chest in the scene");
    return live;
}

// With no chest in the scene, this and the other menu calls do nothing beyond the error that
// Live() logs.
void ShipChest::Open() {
    if (ShipChest* live = Live()) live->open();
}

// CanDropItem is passed along only to match the signature; the chest's open ignores it.
void ShipChest::Open(Filter Filter, SlotCallback OnClick, bool ShowCloseButton, bool CanDropItem) {
    if (ShipChest* live = Live())
        live->open(std::move(Filter), std::move(OnClick), ShowCloseButton, CanDropItem);
}

void ShipChest::Close() {
    if (ShipChest* live = Live()) live->close();
}

void ShipChest::HideCloseButton() {
    if (ShipChest* live = Live()) live->hideCloseButton();
}

void ShipChest::PreventDropItem() {
    if (ShipChest* live = Live()) live->preventDropItem();
}

void ShipChest::Refresh() {
    if (ShipChest* live = Live()) live->refresh();
}

// The pointer from Live() goes on as it is, null included, so GiveTo is the one that deals with a
// missing chest.
void ShipChest::AddItem(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::GiveTo(Live(), kMessages, std::move(items), action, Cancelable, OnSuccess,
                             OnCancelled, OnInvalid);
}

void ShipChest::AddItem(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::GiveTo(Live(), kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                             OnInvalid);
}

// Wraps the item in a list of one and joins the overload above, so a single item follows the same
// path as many.
void ShipChest::AddItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    AddItem(std::vector<ItemCollection>{{.Item = item, .Count = count}}, action, Cancelable,
            OnSuccess, OnCancelled, OnInvalid);
}

// A filter does not name the pieces, so OnSuccess is a ListCallback here, while the overloads that
// name their items use a plain Callback.
void ShipChest::TakeItem(std::vector<std::string> TagFilter, TakeGiveAction action, bool Cancelable,
                         const ListCallback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(TagFilter), action, Cancelable,
                               OnSuccess, OnCancelled, OnInvalid);
}

void ShipChest::TakeItem(std::vector<ItemType> TypeFilter, TakeGiveAction action, bool Cancelable,
                         const ListCallback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(TypeFilter), action, Cancelable,
                               OnSuccess, OnCancelled, OnInvalid);
}

void ShipChest::TakeItem(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(items), action, Cancelable, OnSuccess,
                               OnCancelled, OnInvalid);
}

// Becomes a one-entry list, like the single-item AddItem, and goes through the overload above.
void ShipChest::TakeItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeItem(std::vector<ItemCollection>{{.Item = item, .Count = count}}, action, Cancelable,
             OnSuccess, OnCancelled, OnInvalid);
}

void ShipChest::TakeItem(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                               OnInvalid);
}

// Has no action, cancel option or messages to pass, as the slot itself already says what is taken.
void ShipChest::TakeItem(StorageSlot& slot, int count, const Callback& OnSuccess,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFromSlot(Live(), slot, count, OnSuccess, OnInvalid);
}

// Answers false when there is no chest, so a caller cannot tell that case from a full chest except
// by the log.
bool ShipChest::ItemsEnough(std::span<const ItemCollection> items) {
    ShipChest* live = Live();
    return live != nullptr && live->Enough(items);
}

// Works on this very chest, so neither Live() nor the shared instance is involved.
void ShipChest::AddItems(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::Give(*this, kMessages, std::move(items), action, Cancelable, OnSuccess,
                           OnCancelled, OnInvalid);
}

void ShipChest::AddItems(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                         const Callback& OnSuccess, const Callback& OnCancelled,
                         const MessageCallback& OnInvalid) {
    TakeGiveRequests::GiveTo(this, kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                             OnInvalid);
}

// Tags, types and items are each optional and are all handed on, so Take decides which of them
// applies.
void ShipChest::TakeItems(std::optional<std::vector<std::string>> Tags,
                          std::optional<std::vector<ItemType>> Types,
                          std::optional<std::vector<ItemCollection>> items, TakeGiveAction action,
                          bool Cancelable, const ListCallback& OnSuccess,
                          const Callback& OnCancelled, const MessageCallback& OnInvalid) {
    TakeGiveRequests::Take(*this, kMessages, std::move(Tags), std::move(Types), std::move(items),
                           action, Cancelable, OnSuccess, OnCancelled, OnInvalid);
}

void ShipChest::TakeItems(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                          const Callback& OnSuccess, const Callback& OnCancelled,
                          const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(this, kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                               OnInvalid);
}
