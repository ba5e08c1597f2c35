#pragma once
// A ready-made click handler for a menu storage: a click on a filled view
// shows an item panel with the item's icon, count and name.

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Storage {

class StaticStorage;
class StorageSlot;

class OnStorageSlotClickOverride : public engine::Behaviour {
public:
    // Installs the handler as the storage's OnItemClick.
    void Awake() override;
    // Activates ItemInfoMenu filled from the view; nothing for an empty or hidden view.
    void ShowItemInfo(StorageSlot& view);

    engine::Ref<StaticStorage> storage;
    // Child 0 holds an image, child 1 the count label, child 2 the name label.
    engine::Ref<engine::GameObject> ItemInfoMenu;
};

}  // namespace Ondravex::Storage
