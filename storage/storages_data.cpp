/*
 * Finds and updates keyed entries of the storage record by scanning the list in order, so the
 * first match counts. Loading hands out a copy, so edits to it reach the record only through a
 * later store.
 */
#include "storage/storages_data.hpp"

#include "core/ondravex_localizer.hpp"
#include "storage/item_info.hpp"

namespace Ondravex::Storage {

std::string StoragesData::Name() const {
    return Ondravex::OndravexLocalizer::LocalizeGroup("Storages", "Editor");
}

const StorageData* StoragesData::FindExternal(std::string_view storageKey) const {
    for (const StorageData& entry : ExternalDatas)
        if (entry.StorageKey == storageKey) return &entry;
    return nullptr;
}

StorageData StoragesData::LoadExternal(std::string_view storageKey) const {
    if (const StorageData* entry = FindExternal(storageKey)) return *entry;
    return {};
}

void StoragesData::StoreExternal(std::string_view storageKey,
                                 std::span<const std::shared_ptr<ItemInfo>> slots) {
    for (StorageData& entry : ExternalDatas) {
        if (entry.StorageKey != storageKey) continue;
        entry.CopyFrom(slots);
        return;
    }
    // Appending may move the entries in memory, so a pointer from an earlier FindExternal must not
    // be used afterwards.
    StorageData& added = ExternalDatas.emplace_back();
    added.StorageKey = std::string(storageKey);
    added.CopyFrom(slots);
}

}  // namespace Ondravex::Storage
