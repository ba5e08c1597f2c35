#pragma once
// A storage that is a menu: it opens with a filter (slots it refuses show
// empty), a click handler and switches for the close button and for dropping,
// closes with its menu animation, and counts for the UI root as an open menu.
// Open and close only filter and re-wire the slot views; they never rebuild
// them. Concrete storages say where their slots are saved by overriding Load
// and Save; keyed storages (the fish chest, external storages) use
// LoadKeyed and SaveKeyed over the storages record.

#include <functional>
#include <string_view>

#include "engine/event/event.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "storage/storage_settings.hpp"
#include "storage/storages_data.hpp"
#include "storage/ui_storage.hpp"
#include "ui/menu_controller.hpp"

namespace Ondravex::UI {
class Menu;
}

namespace Ondravex::Storage {

class PickableItem;
class StorageSlot;
class TakeGiveUI;

class StaticStorage : public UIStorage, public Ondravex::UI::IMenuController {
public:
    using Filter = std::function<bool(const ItemInfo& slot)>;
    using SlotCallback = std::function<void(StorageSlot& view)>;

    StaticStorage();

    bool IsActive() override { return Active; }
    // Joins the menu animation's end of closing and makes this storage's
    // settings, dropped-item template and parent the component-wide ones (the
    // storage created last wins).
    void Awake() override;
    // Load.
    void Start() override;
    // Where the slots come from; the base throws std::logic_error with "No
    // Loading Method Found, Please Override And Specify Loading Method For This Storage".
    virtual void Load();
    // Every slot shown, the default click, close button shown, dropping allowed.
    virtual void open();
    // Nothing when already open (refresh re-applies other arguments). A
    // missing filter shows every slot. Slots the filter refuses show empty,
    // the connected storage's views too; with SortFilteredBackpackItems the
    // accepted own views move to the front in slot order.
    virtual void open(Filter filter, SlotCallback OnClick = {}, bool ShowCloseButton = true,
                      bool CanDropItem = true);
    // Nothing when closed; OnOpenClose(false) follows when the animation ends.
    virtual void close();
    // OnItemClick with the view, when set.
    virtual void DefaultItemClick(StorageSlot& view);
    // Opens an open storage again with the arguments of its last open.
    void refresh();
    // Until the next open.
    void hideCloseButton();
    // Until the next open or refresh of an open that allowed it: no view of
    // this storage or its connected storage drops into the world.
    void preventDropItem();
    // The base throws std::logic_error with "No Saving Method Found, Please
    // Override And Specify Saving Method For This Storage".
    void Save() override;

    // The storages record, fetched from Instance the first time; null (and
    // logged) when none is registered.
    StoragesData* FetchData();

    engine::Ref<StorageSettings> ActiveSettings;
    // The storage's panel.
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> CloseButton;
    // The request panel beside this storage.
    engine::Ref<TakeGiveUI> TakeGiver;
    engine::Ref<PickableItem> droppedItemTemplate;
    engine::Ref<engine::Transform> droppedItemParent;
    // The confirmation menu of requests.
    engine::Ref<engine::GameObject> TakeGiveConfirmationMenu;
    // True when the storage opens; false when its menu has finished closing.
    engine::Event<bool> OnOpenClose;
    // The default click handler; writes "Clicking <view object's name>" to the log.
    SlotCallback OnItemClick;
    bool Active = false;
    engine::Ref<StoragesData> Data;
    Filter lastFilter;
    SlotCallback lastOnClick;
    bool lastShowCloseButton = true;
    bool lastCanDrop = true;

protected:
    Storage* ConnectedStorages() const override { return nullptr; }
    // Redraws the slot's view, here or in the connected storage.
    void OnItemUpdate(ItemInfo& slot) override;
    // The menu animation component on the storage's object; null when it has none.
    ::Ondravex::UI::Menu* MenuAnimation() const;
    // Builds the slots from the first ExternalDatas entry under the key, or
    // empty when there is none (the list is left as it is). False when the
    // record had no entry for the key, or there is no record.
    bool LoadKeyed(std::string_view storageKey);
    // Copies the slots into the key's entry (appended the first time) and saves the record.
    void SaveKeyed(std::string_view storageKey);
    // The closed state every menu storage starts in once loaded: its own
    // object hidden, its Menu panel active, its menu animation enabled.
    void StartClosed();

private:
    // The views open filters: own, then the connected storage's.
    std::vector<StorageSlot*> ShownViews() const;
};

}  // namespace Ondravex::Storage
