/*
 * Runs the hot bar: its slots, the one selected slot and the saving of both. Load builds the
 * slots, wires the views and restores the selection; afterwards clicks arrive at Select, and
 * OnItemSelect announces the new selection. CurrentActiveSlot, with -1 for nothing selected, is
 * shared by the tinting, the view listeners and the save, so it has to be updated before
 * OnItemSelect is raised. While the backpack is open, selecting is refused and the views can be
 * dragged instead.
 */
#include "storage/holdable_storage.hpp"

#include <fmt/format.h>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "storage/backpack.hpp"
#include "storage/storage_settings.hpp"
#include "storage/storage_slot.hpp"
#include "storage/take_give_ui.hpp"

namespace Ondravex::Storage {

void HoldableStorage::Awake() {
    const Backpack* pack = backpack.Get();
    // Settings set on the backpack itself win over the active ones.
    const StorageSettings* own = pack != nullptr ? pack->ActiveSettings.Get() : nullptr;
    const bool holdable =
        own != nullptr ? own->HoldableSlots : StorageSettings::Active().HoldableSlots;
    // The object still exists after this call, so registration goes ahead and Start tests
    // IsDestroying before loading.
    if (!holdable) engine::Destroy(&gameObject());
    Instance::Set<HoldableStorage>(*this);
}

void HoldableStorage::Start() {
    // A hot bar switched off is on its way out.
    if (gameObject().IsDestroying()) return;
    Load();
}

StoragesData* HoldableStorage::FetchData() {
    if (!Data && Instance::Has<StoragesData>()) Data = Instance::Get<StoragesData>();
    StoragesData* data = Data.Get();
    if (data == nullptr)
        engine::Log::Error(
            "No storages record (StoragesData) is registered; the hot bar is not "
            "kept",
            this);
    return data;
}

void HoldableStorage::Load() {
    StoragesData* data = FetchData();
    Init(data != nullptr ? data->HoldableData : StorageData{});

    for (const engine::Ref<StorageSlot>& ref : slots) {
        StorageSlot* view = ref.Get();
        if (view == nullptr) continue;
        view->Draggable = false;
        // A redraw of the selected slot's view counts as a change of the held item, so listeners
        // are told again. The Ref is captured because the view may be destroyed before the event
        // fires.
        view->OnVisualUpdated.AddListener(*this, [this, target = ref] {
            const StorageSlot* live = target.Get();
            if (live == nullptr || live->Index() != CurrentActiveSlot) return;
            OnItemSelect.Invoke(live->Item.get());
        });
    }
    WireForSelecting();
    if (Backpack* pack = backpack.Get())
        pack->OnOpenClose.AddListener(*this, [this](bool opened) { OnBackpackOpenClose(opened); });

    // With 5 slots, a saved 4 goes to Select, a saved 7 is logged and dropped, and -1 is dropped
    // without a warning. The cast to a signed type keeps -1 from being compared as a huge unsigned
    // number.
    const int32_t saved = data != nullptr ? data->HoldedItemIndex : -1;
    if (saved >= static_cast<int64_t>(Items.size())) {
        engine::Log::Warning(
            fmt::format("The saved hot-bar selection {} is outside its {} slots; nothing is "
                        "selected",
                        saved, Items.size()),
            this);
    }
    if (saved < 0 || saved >= static_cast<int64_t>(Items.size())) {
        CurrentActiveSlot = -1;
        OnItemSelect.Invoke(nullptr);
    } else {
        Select(saved);
    }

    // Added last, so restoring the selection above does not write the record back.
    OnItemSelect.AddListener(*this, [this](ItemInfo*) {
        StoragesData* record = FetchData();
        if (record == nullptr) return;
        record->HoldedItemIndex = CurrentActiveSlot;
        record->Save();
    });
}

ItemInfo* HoldableStorage::SelectedSlot() const {
    if (CurrentActiveSlot < 0 || static_cast<std::size_t>(CurrentActiveSlot) >= Items.size())
        return nullptr;
    return Items[static_cast<std::size_t>(CurrentActiveSlot)].get();
}

void HoldableStorage::Select(int index) {
    if (const Backpack* pack = backpack.Get(); pack != nullptr && pack->Active) return;
    if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) {
        engine::Log::Warning(
            fmt::format("Selecting hot-bar slot {} refused: the hot bar has {} slots", index,
                        Items.size()),
            this);
        return;
    }
    ItemInfo* current = SelectedSlot();
    // With slot 2 selected, choosing 2 again clears to -1 when UnselectHoldedItem is on; with it
    // off, the code goes on and, if the predicates agree, announces slot 2 again.
    if (index == CurrentActiveSlot && StorageSettings::Active().UnselectHoldedItem) {
        if (current != nullptr && OnShouldDeselect && !OnShouldDeselect(*current)) return;
        Tint(CurrentActiveSlot, InactiveSlotColor);
        CurrentActiveSlot = -1;
        OnItemSelect.Invoke(nullptr);
        return;
    }
    // Both questions come before any change of tint or index, so a refusal leaves the old
    // selection whole. An unset predicate counts as consent.
    if (current != nullptr && OnShouldDeselect && !OnShouldDeselect(*current)) return;
    ItemInfo& chosen = *Items[static_cast<std::size_t>(index)];
    if (OnShouldSelect && !OnShouldSelect(chosen)) return;
    // Must run before the index changes, since it finds the old slot through CurrentActiveSlot.
    Tint(CurrentActiveSlot, InactiveSlotColor);
    CurrentActiveSlot = index;
    Tint(index, ActiveSlotColor);
    OnItemSelect.Invoke(&chosen);
}

void HoldableStorage::Save() {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    data->HoldableData.CopyFrom(Items);
    // Written together with the slots, so the saved index matches the slots it points into.
    data->HoldedItemIndex = CurrentActiveSlot;
    // Stacks lifted from here into an open request stay saved, in the backpack's part, until it
    // ends.
    const Backpack* owner = backpack.Get();
    const TakeGiveUI* requests = owner != nullptr ? owner->TakeGiver.Get() : nullptr;
    if (requests != nullptr && requests->HoldsRequestedItems())
        data->BackpackData.CopyFrom(requests->SlotsToSave(*owner));
    data->Save();
}

void HoldableStorage::OnItemUpdate(ItemInfo& slot) {
    // The first test keeps a bar with nothing selected silent, whatever IndexOf gives.
    if (CurrentActiveSlot >= 0 && IndexOf(slot) == CurrentActiveSlot) OnItemSelect.Invoke(&slot);
}

void HoldableStorage::Tint(int index, const engine::Color& color) const {
    // Accepts -1, so callers can clear the old tint without asking whether anything was selected.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return;
    const StorageSlot* view = slots[static_cast<std::size_t>(index)].Get();
    if (view == nullptr) return;
    if (auto* graphic = view->GetComponent<engine::Graphic>()) graphic->color = color;
}

void HoldableStorage::WireForSelecting() {
    for (const engine::Ref<StorageSlot>& ref : slots) {
        StorageSlot* view = ref.Get();
        if (view == nullptr) continue;
        // Cleared first, because this runs again after each closing of the backpack, and a second
        // listener could toggle the slot straight back off.
        view->OnClickEvent.RemoveAllListeners();
        view->OnClickEvent.AddListener(*this, [this, index = view->Index()] { Select(index); });
    }
}

void HoldableStorage::OnBackpackOpenClose(bool opened) {
    for (const engine::Ref<StorageSlot>& ref : slots)
        if (StorageSlot* view = ref.Get()) view->Draggable = opened;
    if (opened) return;
    // An open backpack may have put its own click on these views, so selecting is wired again once
    // it closes.
    WireForSelecting();
    for (const engine::Ref<StorageSlot>& ref : slots) {
        StorageSlot* view = ref.Get();
        if (view == nullptr) continue;
        view->HideItem = false;
        view->UpdateVisual();
    }
}

}  // namespace Ondravex::Storage
