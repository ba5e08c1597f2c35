#pragma once
// The external storage panel: the slots of one external storage (a chest)
// shown beside the main storage's menu (the inventory). Clicking a stack in
// the inventory moves it into the external storage; stacks come back by
// drag-and-drop between the two. The request panel closes it whenever a
// request opens.
//
// The panel follows the storage it shows through the storage's OnItemUpdated
// and OnItemSlotAdded: it joins them once per storage shown and leaves them
// when it closes, switches to another storage, or is destroyed.

#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"

namespace Ondravex::UI {
class Menu;
}

namespace Ondravex::Storage {

class ExternalStorage;
class ItemInfo;
class StaticStorage;
class StorageSlot;

class ExternalStorageUI : public engine::Behaviour {
public:
    // Registers in Instance, hides its own object, shows Menu and enables
    // the menu animation on its own object.
    void Awake() override;
    // Leaves the shown storage's events.
    void OnDestroy() override;

    // Opens the main storage (every slot, the move-to-storage click, no close
    // button, dropping allowed) and shows this panel with one view per slot
    // of the storage, rebuilt at each opening. Nothing while another menu is
    // shown and the panel is hidden; while the panel is shown it switches to
    // the storage.
    void Open(ExternalStorage& storage);
    // Closes the main storage and the panel (with its closing animation);
    // nothing when the main storage is not open.
    void Close();
    // Redraws the view at the index.
    void OnItemUpdate(int itemIdx);
    // While the main storage is open: one more view, bound to the slot.
    void OnItemSlotNew(ItemInfo& item);

    // The panel, shown when the component is created.
    engine::Ref<engine::GameObject> Menu;
    // The storage opened beside the panel (the inventory).
    engine::Ref<StaticStorage> mainStorage;
    // Where the views' dragged icons are put.
    engine::Ref<engine::Transform> DragParent;
    engine::Ref<engine::Transform> SlotParent;
    engine::Ref<StorageSlot> SlotTemplate;
    // The views of the latest opening, in slot order.
    std::vector<engine::Ref<StorageSlot>> slots;
    engine::Ref<ExternalStorage> currentStorage;

protected:
    // The main storage's click: the whole stack of the view goes into the
    // shown storage when it fits, and both storages are saved; when it does
    // not fit nothing moves.
    virtual void MoveToStorage(StorageSlot& view);

private:
    ::Ondravex::UI::Menu* MenuAnimation() const;
    void ClearViews();
    StorageSlot* MakeView(ExternalStorage& storage, int index);
    void Join(ExternalStorage& storage);
    void Leave();

    engine::Ref<ExternalStorage> joined_;
    engine::ListenerToken updatedToken_;
    engine::ListenerToken addedToken_;
};

}  // namespace Ondravex::Storage
