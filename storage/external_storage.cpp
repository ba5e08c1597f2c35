/*
 * Keeps the slots of a world storage in step with its keyed entry in the storages record and
 * reports slot changes to listeners. LoadItems and Save both reach the record through FetchData,
 * which caches it in Data. StorageKey names the entry on both paths, so changing it between them
 * makes the save go to another entry.
 */
#include "storage/external_storage.hpp"

#include "core/instance.hpp"
#include "engine/app/application.hpp"
#include "engine/log/log.hpp"
#include "storage/external_storage_ui.hpp"

namespace Ondravex::Storage {

StoragesData* ExternalStorage::FetchData() {
    if (!Data && Instance::Has<StoragesData>()) Data = Instance::Get<StoragesData>();
    StoragesData* data = Data.Get();
    if (data == nullptr)
        engine::Log::Error(
            "No storages record (StoragesData) is registered; the external storage \"" +
                StorageKey + "\" is not kept",
            this);
    return data;
}

void ExternalStorage::LoadItems() {
    const StoragesData* data = FetchData();
    const StorageData* entry = data != nullptr ? data->FindExternal(StorageKey) : nullptr;
    if (entry == nullptr) {
        engine::Log::Error("No data found for external storage : " + StorageKey, this);
        Init(StorageData{});
        return;
    }
    Init(*entry);
}

void ExternalStorage::Save() {
    StoragesData* data = FetchData();
    if (data == nullptr) return;
    data->StoreExternal(StorageKey, Items);
    data->Save();
}

void ExternalStorage::Open() {
    if (!engine::Application::isPlaying()) return;
    if (!Instance::Has<ExternalStorageUI>()) {
        engine::Log::Error("There is no external storage panel in the scene", this);
        return;
    }
    if (ExternalStorageUI* panel = Instance::Get<ExternalStorageUI>()) panel->Open(*this);
}

// Compares addresses, not contents, since two slots may hold the same item, and turns the match
// into the index that listeners work with. A slot that is not in Items raises nothing.
void ExternalStorage::OnItemUpdate(ItemInfo& slot) {
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].get() != &slot) continue;
        OnItemUpdated.Invoke(static_cast<int>(i));
        return;
    }
}

void ExternalStorage::OnItemSlotNew(ItemInfo& slot) {
    OnItemSlotAdded.Invoke(slot);
}

}  // namespace Ondravex::Storage
