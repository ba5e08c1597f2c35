#pragma once
// A storage with a row of slot views: one copy of SlotTemplate per slot under
// SlotParent, the view at index i showing the slot at index i of Items. It
// builds the views when its owner loads it, redraws the view of each slot an
// add or take touched, and gives a slot that a growing storage (or AddSlots)
// appended a view of its own, so slots and views stay index-aligned.

#include <functional>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "storage/storage.hpp"

namespace engine {
class ScrollRect;
}

namespace Ondravex::Storage {

class StorageSlot;

class UIStorage : public Storage {
public:
    using MessageCallback = std::function<void(const std::string& message)>;

    // Takes Count from the view's slot: the slot is cleared when it held
    // exactly Count, else reduced; then the storage saves and onSuccess runs.
    // A hidden or empty view, or one holding fewer, changes nothing and
    // onFailed hears "Not Enough Item In The Slot".
    void TakeItems(StorageSlot& view, int Count, const Callback& OnSuccess = {},
                   const MessageCallback& OnFailed = {});
    // Switch the scroll view off and on while a slot is dragged; nothing without one.
    void DisableScrollRect();
    void EnableScrollRect();

    // The view at the slot's index in Items; null when the slot is not one of
    // this storage's or has no view.
    StorageSlot* ViewOf(const ItemInfo& slot) const;

    // The layer dragged icons move to (handed to every view).
    engine::Ref<engine::Transform> DragParent;
    engine::Ref<engine::Transform> SlotParent;
    engine::Ref<StorageSlot> SlotTemplate;
    // One view per slot, in slot order.
    std::vector<engine::Ref<StorageSlot>> slots;
    // Found among the storage's children, inactive ones too, when unset.
    engine::Ref<engine::ScrollRect> scrollRect;

protected:
    // Builds the slots from the saved storage as Storage::Init does (at least
    // SlotCount, more when more were saved) and one view per slot, replacing
    // whatever SlotParent held.
    void Init(const StorageData& saved) override;
    // Redraws the slot's view.
    void OnItemUpdate(ItemInfo& slot) override;
    // A view for the appended slot, bound to it.
    void OnItemSlotNew(ItemInfo& slot) override;
    // A bound view for the slot at the index of Items, appended to slots.
    StorageSlot* MakeView(int index);
    // The index of the slot in Items; -1 when it is not one of this storage's.
    int IndexOf(const ItemInfo& slot) const;
};

}  // namespace Ondravex::Storage
