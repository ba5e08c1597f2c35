#pragma once
// A storage placed in the world (a chest, a cupboard) whose slots are kept as
// one keyed entry of the storages record. It has no views of its own: the
// external storage panel shows it beside the inventory, and follows it
// through OnItemUpdated and OnItemSlotAdded, which this storage raises for
// every slot its adds and takes touch.

#include <string>

#include "engine/object/ref.hpp"
#include "storage/storage.hpp"
#include "storage/storages_data.hpp"

namespace Ondravex::Storage {

class ExternalStorage : public Storage {
public:
    // Builds the slots from the first ExternalDatas entry under StorageKey. A
    // missing entry is logged as "No data found for external storage : <key>"
    // and the storage starts empty (the record gains no entry until a save).
    virtual void LoadItems();
    // Copies the slots into the key's entry (appended the first time) and
    // saves the record; other entries are left as they are.
    void Save() override;
    // Shows this storage in the scene's external storage panel; nothing
    // outside the running game or when the scene has no panel.
    virtual void Open();

    // The key of its entry in StoragesData.ExternalDatas.
    std::string StorageKey = "ExternalStorage1";
    // Fetched from Instance the first time the storage loads or saves.
    engine::Ref<StoragesData> Data;

protected:
    // Announced to the panel as OnItemUpdated with the slot's index.
    void OnItemUpdate(ItemInfo& slot) override;
    // Announced to the panel as OnItemSlotAdded.
    void OnItemSlotNew(ItemInfo& slot) override;

private:
    // Null (and logged) when no storages record is registered.
    StoragesData* FetchData();
};

}  // namespace Ondravex::Storage
