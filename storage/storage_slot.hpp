#pragma once
// The on-screen view of one storage slot. For now it carries what the
// storages read of a view (its slot, whether a filter hides it) and announces
// each refresh; the icon, the count label and dragging join it with the slot views.

#include <memory>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "storage/item_info.hpp"

namespace Ondravex::Storage {

class Storage;

class StorageSlot : public engine::Behaviour {
public:
    void UpdateVisual() { OnVisualUpdated.Invoke(); }

    engine::Ref<Storage> storage;
    // Raised by a click on the view; a tutorial step on the slot ends on it.
    engine::Event<> OnClickEvent;
    // Raised at the end of every refresh.
    engine::Event<> OnVisualUpdated;
    // Set by filters: the view shows its slot as empty and takes part in nothing.
    bool HideItem = false;
    std::shared_ptr<ItemInfo> Item;
};

}  // namespace Ondravex::Storage
