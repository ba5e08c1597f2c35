/*
 * Shows one storage's slots as views beside the main storage and keeps them current while items
 * move. Open opens the main storage with MoveToStorage as its click, rebuilds the views and then
 * joins the storage's events, which come back as OnItemUpdate and OnItemSlotNew. The slots list
 * must run parallel to the storage's Items, because updates arrive as a bare index. Leave undoes
 * what Join set up, and both can be called repeatedly.
 */
#include "storage/external_storage_ui.hpp"

#include <memory>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "storage/external_storage.hpp"
#include "storage/item_info.hpp"
#include "storage/static_storage.hpp"
#include "storage/storage_slot.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Storage {

void ExternalStorageUI::Awake() {
    Instance::Set<ExternalStorageUI>(*this);
    gameObject().SetActive(false);
    if (engine::GameObject* panel = Menu.Get()) panel->SetActive(true);
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) menu->SetEnabled(true);
}

void ExternalStorageUI::OnDestroy() {
    Leave();
}

::Ondravex::UI::Menu* ExternalStorageUI::MenuAnimation() const {
    return GetComponent<::Ondravex::UI::Menu>();
}

void ExternalStorageUI::Open(ExternalStorage& storage) {
    const ::Ondravex::UI::MenuManager* root = ::Ondravex::UI::MenuManager::singleton.Get();
    const bool shown = gameObject().activeSelf();
    // A panel already shown passes this test even though a menu is up, which is how a switch from
    // one chest to the next gets through.
    if (root != nullptr && root->HasMenuShowed() && !shown) return;
    StaticStorage* main = mainStorage.Get();
    if (main == nullptr) {
        engine::Log::Error("The external storage panel has no main storage to open beside it",
                           this);
        return;
    }

    // The click holds a Ref instead of this, so one that arrives after the panel is gone finds
    // null and does nothing.
    main->open(
        {},
        [self = engine::Ref<ExternalStorageUI>(this)](StorageSlot& view) {
            if (ExternalStorageUI* panel = self.Get()) panel->MoveToStorage(view);
        },
        false, true);

    // Through the menu, so a close still running is called off.
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) menu->Show();
    else gameObject().SetActive(true);

    currentStorage = &storage;
    ClearViews();
    for (std::size_t i = 0; i < storage.Items.size(); ++i) MakeView(storage, static_cast<int>(i));
    Join(storage);
}

void ExternalStorageUI::Close() {
    StaticStorage* main = mainStorage.Get();
    if (main == nullptr || !main->Active) return;
    main->close();
    if (::Ondravex::UI::Menu* menu = MenuAnimation()) {
        menu->Close();
    } else {
        gameObject().SetActive(false);
    }
    Leave();
}

void ExternalStorageUI::OnItemUpdate(int itemIdx) {
    if (itemIdx < 0 || static_cast<std::size_t>(itemIdx) >= slots.size()) return;
    if (StorageSlot* view = slots[static_cast<std::size_t>(itemIdx)].Get()) view->UpdateVisual();
}

void ExternalStorageUI::OnItemSlotNew(ItemInfo& item) {
    const StaticStorage* main = mainStorage.Get();
    ExternalStorage* storage = currentStorage.Get();
    if (main == nullptr || !main->Active || storage == nullptr) return;
    // Finds the slot by address. With four views, a new slot at index 4 gets a view; an index that
    // already has one is passed over, so no slot is shown twice.
    for (std::size_t i = 0; i < storage->Items.size(); ++i) {
        if (storage->Items[i].get() != &item) continue;
        // Views are made in slot order, so the new slot's view lands at its index.
        if (i == slots.size()) MakeView(*storage, static_cast<int>(i));
        return;
    }
}

void ExternalStorageUI::MoveToStorage(StorageSlot& view) {
    ExternalStorage* storage = currentStorage.Get();
    if (storage == nullptr || view.IsEmpty()) return;
    // The shared pointer keeps the slot alive, and item and count are fixed up front, as the
    // slot's contents may change during the move.
    const std::shared_ptr<ItemInfo> slot = view.Item;
    const ItemRef item = slot->Item;
    const int count = slot->Count;
    const engine::Ref<StorageSlot> shown(&view);
    // Adds first and takes second: a stack of 5 leaves the inventory from the success callback, so
    // a storage without room costs the player nothing. The callback captures locals by reference
    // and is valid only until this function returns, so AddItem must not keep it for later.
    storage->AddItem(item, count, [&slot, &item, count, &shown] {
        if (!slot->TryTake(*item, count)) return;
        if (StorageSlot* live = shown.Get()) live->UpdateVisual();
        // The slot's own storage keeps it: the inventory, or its hot bar.
        if (::Ondravex::Storage::Storage* owner = slot->storage.Get()) owner->Save();
    });
}

void ExternalStorageUI::ClearViews() {
    if (engine::Transform* parent = SlotParent.Get()) {
        const StorageSlot* original = SlotTemplate.Get();
        // Counts down so that a child dropping out would not shift those still to visit. The
        // template may sit under the same parent and is kept for the next opening.
        for (int i = parent->childCount(); i-- > 0;) {
            engine::GameObject& old = parent->GetChild(i).gameObject();
            if (original != nullptr && &old == &original->gameObject()) continue;
            if (old.IsDestroying()) continue;
            // Hidden at once, so the old views take no pointer before they go.
            old.SetActive(false);
            engine::Destroy(&old);
        }
    }
    slots.clear();
}

StorageSlot* ExternalStorageUI::MakeView(ExternalStorage& storage, int index) {
    const StorageSlot* original = SlotTemplate.Get();
    if (original == nullptr) {
        engine::Log::Error("The external storage panel has no slot template", this);
        return nullptr;
    }
    engine::Transform* parent = SlotParent.Get();
    StorageSlot& view = engine::Instantiate(*original, parent != nullptr ? parent : &transform());
    view.gameObject().SetActive(true);
    view.SetIndex(index);
    // View and storage share one ItemInfo, so a redraw reads the live slot.
    view.Item = storage.Items[static_cast<std::size_t>(index)];
    view.storage = &storage;
    view.DragParent = DragParent;
    view.UpdateVisual();
    // Appended, not placed at index, so calls have to come in slot order.
    slots.emplace_back(&view);
    return &view;
}

void ExternalStorageUI::Join(ExternalStorage& storage) {
    // Reopening the same storage keeps the present subscription; a second one would redraw each
    // change twice.
    if (joined_.Get() == &storage) return;
    Leave();
    joined_ = &storage;
    updatedToken_ =
        storage.OnItemUpdated.AddListener(*this, [this](int index) { OnItemUpdate(index); });
    addedToken_ =
        storage.OnItemSlotAdded.AddListener(*this, [this](ItemInfo& slot) { OnItemSlotNew(slot); });
}

void ExternalStorageUI::Leave() {
    // A storage already destroyed gives null, and then resetting the tokens is enough.
    if (ExternalStorage* storage = joined_.Get()) {
        storage->OnItemUpdated.RemoveListener(updatedToken_);
        storage->OnItemSlotAdded.RemoveListener(addedToken_);
    }
    joined_ = nullptr;
    updatedToken_ = {};
    addedToken_ = {};
}

}  // namespace Ondravex::Storage
