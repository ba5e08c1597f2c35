/*
 * Keeps a storage's Items and its row of slot views in step, with slots[i] showing Items[i]. Init
 * clears the old views, lets Storage::Init fill Items and then calls MakeView for each index.
 * Later changes arrive through OnItemUpdate, which redraws one view, and OnItemSlotNew, which
 * appends one. TakeItems follows the same path from a view back to its slot, then redraws, saves
 * and reports. ViewOf and OnItemSlotNew rely on the two lists sharing their order.
 */
#include "storage/ui_storage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "storage/storage_slot.hpp"

namespace Ondravex::Storage {

namespace {

constexpr const char* kNotEnough = "Not Enough Item In The Slot";

}  // namespace

void UIStorage::Init(const StorageData& saved) {
    if (!scrollRect) scrollRect = GetComponentInChildren<engine::ScrollRect>(true);

    // Views left from the authored layout go; the template stays when it was
    // authored among them.
    if (engine::Transform* parent = SlotParent.Get()) {
        const StorageSlot* original = SlotTemplate.Get();
        // Children are walked from last to first, so destroying one does not shift the indices
        // still to be visited.
        for (int i = parent->childCount(); i-- > 0;) {
            engine::GameObject& old = parent->GetChild(i).gameObject();
            if (original != nullptr && &old == &original->gameObject()) continue;
            engine::DestroyImmediate(&old);
        }
    }
    // MakeView only appends, so the old references must be gone before index 0 is built, or the
    // views would no longer match their slots.
    slots.clear();

    Storage::Init(saved);
    // Without a template the items stay usable but slots stays empty, so ViewOf gives null and
    // redraws do nothing.
    if (!SlotTemplate) {
        engine::Log::Error(fmt::format("{} has no slot template; its {} slots get no views",
                                       gameObject().name, Items.size()),
                           this);
        return;
    }
    slots.reserve(Items.size());
    for (std::size_t i = 0; i < Items.size(); ++i) MakeView(static_cast<int>(i));
}

StorageSlot* UIStorage::MakeView(int index) {
    const StorageSlot* original = SlotTemplate.Get();
    if (original == nullptr || index < 0 || static_cast<std::size_t>(index) >= Items.size())
        return nullptr;
    engine::Transform* parent = SlotParent.Get();
    StorageSlot& view = engine::Instantiate(*original, parent != nullptr ? parent : &transform());
    // A template authored hidden among the views still gives shown views.
    view.gameObject().SetActive(true);
    view.SetIndex(index);
    view.Item = Items[static_cast<std::size_t>(index)];
    view.storage = this;
    view.DragParent = DragParent;
    view.UpdateVisual();
    if (scrollRect) {
        view.OnDragStart.AddListener(*this, [this] { DisableScrollRect(); });
        view.OnDragEnd.AddListener(*this, [this] { EnableScrollRect(); });
    }
    slots.emplace_back(&view);
    return &view;
}

int UIStorage::IndexOf(const ItemInfo& slot) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].get() == &slot) return static_cast<int>(i);
    return -1;
}

StorageSlot* UIStorage::ViewOf(const ItemInfo& slot) const {
    const int index = IndexOf(slot);
    // Items can be longer than slots, as when no template was set, so a valid item index still
    // needs this check.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(index)].Get();
}

void UIStorage::OnItemUpdate(ItemInfo& slot) {
    if (StorageSlot* view = ViewOf(slot)) view->UpdateVisual();
}

void UIStorage::OnItemSlotNew(ItemInfo& slot) {
    // With 5 views, a slot appended at index 5 gets a view; with no views at all, index 5 differs
    // from size 0 and nothing is built.
    const int index = IndexOf(slot);
    // Views are appended in slot order, so the new slot's view lands at its index.
    if (index >= 0 && static_cast<std::size_t>(index) == slots.size()) MakeView(index);
}

void UIStorage::TakeItems(StorageSlot& view, int Count, const Callback& OnSuccess,
                          const MessageCallback& OnFailed) {
    const auto fail = [&OnFailed] {
        if (OnFailed) OnFailed(kNotEnough);
    };
    if (Count < 0) {
        // Taking a negative count would add items out of nothing.
        engine::Log::Error(
            fmt::format("Taking from a slot refused: the count {} is negative", Count), this);
        fail();
        return;
    }
    const int index = view.Index();
    if (view.HideItem || ItemInfoExtension::IsEmpty(view.Item) || view.Item->Count < Count ||
        index < 0 || static_cast<std::size_t>(index) >= Items.size()) {
        fail();
        return;
    }
    // The view passed its checks, but the stack at its index is what gets reduced, so that one is
    // checked again.
    ItemInfo& slot = *Items[static_cast<std::size_t>(index)];
    if (ItemInfoExtension::IsEmpty(&slot) || slot.Count < Count) {
        fail();
        return;
    }
    // From a stack of 5, taking 5 clears the slot and taking 2 leaves 3.
    if (Count == slot.Count) {
        slot.Clear();
    } else {
        slot.Count -= Count;
    }
    OnItemUpdate(slot);
    Save();
    if (OnSuccess) OnSuccess();
}

void UIStorage::DisableScrollRect() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(false);
}

void UIStorage::EnableScrollRect() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
}

}  // namespace Ondravex::Storage
