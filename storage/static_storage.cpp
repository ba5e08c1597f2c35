/*
 * Runs a storage as a menu: open filters the slot views, wires their clicks and remembers its
 * arguments, so that refresh can repeat them and close can undo the open state. Active is the
 * state they share, and it decides whether a call does anything. When the object has a menu
 * animation, the end of closing arrives through the listener that Awake adds, so Awake must run
 * before the first close. The keyed load and save go through the StoragesData record that
 * FetchData looks up.
 */
#include "storage/static_storage.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "storage/pickable_item.hpp"
#include "storage/storage_slot.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Storage {

StaticStorage::StaticStorage() {
    OnItemClick = [](StorageSlot& view) {
        engine::Log::Info("Clicking " + view.gameObject().name, &view);
    };
}

// After close the listener finds Active already false and only announces the end of closing. After
// a click on the backdrop nothing has reset the state yet, so it does that first.
void StaticStorage::Awake() {
    if (::Ondravex::UI::Menu* menu = MenuAnimation())
        menu->OnClosed.AddListener(*this, [this] {
            // Closed by its backdrop rather than by close: the storage is shut all the same.
            if (Active) {
                Active = false;
                ::Ondravex::UI::MenuManager::OnMenuClosed();
            }
            OnOpenClose.Invoke(false);
        });
    // These are statics of Storage, shared by all storages, so each Awake overwrites what an
    // earlier one set.
    Storage::Settings = ActiveSettings;
    Storage::DroppedItemParent = droppedItemParent;
    Storage::DroppedItemTemplate = droppedItemTemplate;
}

void StaticStorage::Start() {
    Load();
}

void StaticStorage::Load() {
    throw std::logic_error(
        "No Loading Method Found, Please Override And Specify Loading Method For This Storage");
}

void StaticStorage::Save() {
    throw std::logic_error(
        "No Saving Method Found, Please Override And Specify Saving Method For This Storage");
}

::Ondravex::UI::Menu* StaticStorage::MenuAnimation() const {
    return GetComponent<::Ondravex::UI::Menu>();
}

// Gone views are left out, so callers can use the pointers at once without testing them. The
// connected storage is skipped when it is this one, which would list its views twice.
std::vector<StorageSlot*> StaticStorage::ShownViews() const {
    std::vector<StorageSlot*> views;
    const auto collect = [&views](const UIStorage& storage) {
        for (const engine::Ref<StorageSlot>& view : storage.slots)
            if (StorageSlot* live = view.Get()) views.push_back(live);
    };
    collect(*this);
    if (const auto* connected = dynamic_cast<const UIStorage*>(ConnectedStorages());
        connected != nullptr && connected != this)
        collect(*connected);
    return views;
}

void StaticStorage::open() {
    open({}, {}, true, true);
}

void StaticStorage::open(Filter filter, SlotCallback OnClick, bool ShowCloseButton,
                         bool CanDropItem) {
    if (!filter) filter = [](const ItemInfo&) { return true; };
    // A second open changes nothing, not even the remembered arguments; refresh gets past this by
    // clearing Active first.
    if (Active) return;

    // Remembered before the views are wired, because the click handlers read lastOnClick at the
    // time of the click.
    lastFilter = filter;
    lastOnClick = std::move(OnClick);
    lastShowCloseButton = ShowCloseButton;
    lastCanDrop = CanDropItem;
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) menu->ClickBGToClose = ShowCloseButton;
    Active = true;
    ::Ondravex::UI::MenuManager::OnMenuShowed();
    gameObject().SetActive(true);
    OnOpenClose.Invoke(true);
    if (engine::GameObject* closeButton = CloseButton.Get()) closeButton->SetActive(true);

    const bool sort = StorageSettings::Active().SortFilteredBackpackItems;
    int position = 0;
    for (StorageSlot* view : ShownViews()) {
        static const ItemInfo kNoSlot;
        // A view without a slot is judged by an empty ItemInfo, so a filter gets a valid reference
        // but must cope with a slot that has no item.
        const bool accepted = filter(view->Item ? *view->Item : kNoSlot);
        view->HideItem = !accepted;
        view->UpdateVisual();
        // Without this, each open would add one more handler and a single click would run several
        // times.
        view->OnClickEvent.RemoveAllListeners();
        // Every open re-wires every view, so the handler of the last open is this one's.
        view->OnClickEvent.AddListener(*this, [this, target = engine::Ref<StorageSlot>(view)] {
            StorageSlot* live = target.Get();
            // The view is held by reference rather than by pointer, as it can be gone when the
            // click arrives.
            if (live == nullptr) return;
            if (lastOnClick) {
                // Held apart: a handler that refreshes the storage replaces lastOnClick.
                const SlotCallback handler = lastOnClick;
                handler(*live);
            } else {
                DefaultItemClick(*live);
            }
        });
        view->CanDropItem = CanDropItem;
        // Counts accepted views only, so refused ones drift to the back: with the first of three
        // siblings refused, the second moves to 0, the third to 1 and the refused one ends at 2.
        // Views of the connected storage keep their places.
        if (accepted && sort && view->storage.Get() == this)
            view->transform().SetSiblingIndex(position++);
    }

    // The button was switched on above in every case, so it has to be hidden again here.
    if (!ShowCloseButton) hideCloseButton();
}

void StaticStorage::close() {
    if (!Active) return;
    Active = false;
    ::Ondravex::UI::MenuManager::OnMenuClosed();
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) {
        // Returns without announcing anything, since the listener from Awake does so once the menu
        // has closed; invoking the event here too would report it twice.
        menu->Close();
        return;
    }
    // Without an animation the panel is gone at once.
    gameObject().SetActive(false);
    OnOpenClose.Invoke(false);
}

// Clears Active so that open does not return early. The arguments are passed by value, so open can
// overwrite the remembered ones while using its copies.
void StaticStorage::refresh() {
    if (!Active) return;
    Active = false;
    open(lastFilter, lastOnClick, lastShowCloseButton, lastCanDrop);
}

void StaticStorage::hideCloseButton() {
    if (engine::GameObject* closeButton = CloseButton.Get()) closeButton->SetActive(false);
    // Remembered as well, so a refresh does not bring the button back.
    lastShowCloseButton = false;
}

void StaticStorage::preventDropItem() {
    for (StorageSlot* view : ShownViews()) view->CanDropItem = false;
}

void StaticStorage::DefaultItemClick(StorageSlot& view) {
    if (OnItemClick) OnItemClick(view);
}

// Adding or taking can change slots of the connected storage, and Storage announces those here
// too. The slot's own storage reference tells the two cases apart.
void StaticStorage::OnItemUpdate(ItemInfo& slot) {
    if (slot.storage.Get() == this) {
        UIStorage::OnItemUpdate(slot);
        return;
    }
    if (const auto* connected = dynamic_cast<const UIStorage*>(ConnectedStorages()))
        if (StorageSlot* view = connected->ViewOf(slot)) view->UpdateVisual();
}

StoragesData* StaticStorage::FetchData() {
    // Looked up only until a record is found; after that the kept reference is used.
    if (!Data && Instance::Has<StoragesData>()) Data = Instance::Get<StoragesData>();
    StoragesData* data = Data.Get();
    if (data == nullptr)
        engine::Log::Error(
            "No storages record (StoragesData) is registered; the slots are not "
            "kept",
            this);
    return data;
}

bool StaticStorage::LoadKeyed(std::string_view storageKey) {
    StoragesData* data = FetchData();
    const StorageData* entry = data != nullptr ? data->FindExternal(storageKey) : nullptr;
    // With no entry, Init still runs on an empty record, so the storage gets its SlotCount of
    // empty slots either way.
    Init(entry != nullptr ? *entry : StorageData{});
    return entry != nullptr;
}

void StaticStorage::SaveKeyed(std::string_view storageKey) {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    data->StoreExternal(storageKey, Items);
    data->Save();
}

void StaticStorage::StartClosed() {
    gameObject().SetActive(false);
    if (engine::GameObject* panel = Menu.Get()) panel->SetActive(true);
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) menu->SetEnabled(true);
}

}  // namespace Ondravex::Storage
