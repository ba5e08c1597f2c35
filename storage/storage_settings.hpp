#pragma once
// The switches of the whole storage component: whether the hot bar exists,
// how the backpack sorts what a filter lets through, what dragging may do and
// how it looks, and the backpack's size. Every menu storage makes its own the
// active one when it is created (Storage::Settings); StorageSettings::Active
// answers the defaults while none is set.

#include <cstdint>

#include "engine/assets/asset.hpp"
#include "storage/storage.hpp"

namespace Ondravex::Storage {

class StorageSettings : public engine::Asset {
public:
    using engine::Asset::Asset;

    // Storage::Settings, or a default-valued record while it is unset.
    static const StorageSettings& Active();

    bool HoldableSlots = true;
    // On open, the slots a filter lets through move to the front of the panel.
    bool SortFilteredBackpackItems = true;
    bool DragItems = true;
    // Releasing on a stack of the same key merges...
    bool DragMergeItems = true;
    // ...and, when the sum overflows, moves as much as fits.
    bool DragMergePartialItems = true;
    // Releasing outside every storage drops the stack into the world.
    bool DropItems = true;
    // Clicking the selected hot-bar slot deselects it.
    bool UnselectHoldedItem = true;
    bool AnimateDragAndDrop = true;
    bool AnimateClick = true;
    ::Ondravex::Storage::SlotConstraint BackpackSlotType =
        ::Ondravex::Storage::SlotConstraint::Unlimited;
    int32_t BackpackSlot = 24;
};

}  // namespace Ondravex::Storage
