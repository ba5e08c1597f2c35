/*
 * Runs the player's inventory on top of the storages record and offers static calls that act on
 * whichever backpack is live. Awake publishes the object, Load builds its slots from BackpackData
 * and Save copies them back. The static open, close and refresh calls find their target through
 * Live and stop after its logged error when there is none.
 */
#include "storage/backpack.hpp"

#include "core/instance.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "storage/holdable_storage.hpp"
#include "storage/take_give_requests.hpp"
#include "storage/take_give_ui.hpp"

namespace Ondravex::Storage {

namespace {

// The reference is static and tied to no scene, so this hook empties it and Live has to look the
// backpack up again.
const engine::StaticReset kReset([] { Backpack::instance = nullptr; });

}  // namespace

void Backpack::Awake() {
    FillReferences(*this, references);
    Instance::Set<Backpack>(*this);
    instance = this;
    StaticStorage::Awake();
    // Read after the base Awake, so the settings win over slot values it may have left.
    const StorageSettings& settings = StorageSettings::Active();
    SlotConstraint = settings.BackpackSlotType;
    SlotCount = settings.BackpackSlot;
}

void Backpack::Load() {
    StoragesData* data = FetchData();
    Init(data != nullptr ? data->BackpackData : StorageData{});
    StartClosed();
}

void Backpack::Save() {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    // Goes through TakeGiveUI instead of copying Items, because an open request can hold stacks
    // lifted out of the slots.
    data->BackpackData.CopyFrom(TakeGiveUI::SavedSlotsOf(*this));
    data->Save();
}

Storage* Backpack::ConnectedStorages() const {
    return holdableStorage.Get();
}

Backpack* Backpack::Live() {
    if (!instance && Instance::Has<Backpack>()) instance = Instance::Get<Backpack>();
    Backpack* live = instance.Get();
    if (live == nullptr) engine::Log::Error("There is no backpack in the scene");
    return live;
}

void Backpack::Open() {
    if (Backpack* live = Live()) live->open();
}

void Backpack::Open(Filter filter, SlotCallback OnClick, bool ShowCloseButton, bool CanDropItem) {
    if (Backpack* live = Live())
        live->open(std::move(filter), std::move(OnClick), ShowCloseButton, CanDropItem);
}

void Backpack::Close() {
    if (Backpack* live = Live()) live->close();
}

void Backpack::Refresh() {
    if (Backpack* live = Live()) live->refresh();
}

void Backpack::HideCloseButton() {
    if (Backpack* live = Live()) live->hideCloseButton();
}

void Backpack::PreventDropItem() {
    if (Backpack* live = Live()) live->preventDropItem();
}

void Backpack::TakeItem(StorageSlot& slot, int count, const Callback& OnSuccess,
                        const MessageCallback& OnInvalid) {
    // Live may give null here, and it is handed on together with the callbacks.
    TakeGiveRequests::TakeFromSlot(Live(), slot, count, OnSuccess, OnInvalid);
}

}  // namespace Ondravex::Storage
