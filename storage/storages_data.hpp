#pragma once
// The saved record of every storage ("Storages1.0"): the backpack, the hot
// bar, the selected hot-bar slot, and each keyed storage (the fish chest
// under "ShipChest", external storages under their own keys). All storages
// share the one record registered in Instance; whichever saves writes it whole.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"
#include "storage/storage_data.hpp"

namespace Ondravex::Storage {

class ItemInfo;

class StoragesData final : public Ondravex::Data::JsonRecord<StoragesData> {
public:
    std::string_view Key() const override { return "Storages1.0"; }
    std::string Name() const override;

    // The first entry of ExternalDatas under the key; null when there is none.
    const StorageData* FindExternal(std::string_view storageKey) const;
    // The slots saved under the key: a copy of the first entry with it, or an
    // empty storage (not added to the list) when there is none.
    StorageData LoadExternal(std::string_view storageKey) const;
    // Copies the slots into the first entry under the key, or appends a new
    // entry with that key when there is none. The record is not saved here.
    void StoreExternal(std::string_view storageKey,
                       std::span<const std::shared_ptr<ItemInfo>> slots);

    StorageData BackpackData;
    StorageData HoldableData;
    // One entry per storage key, in the order first saved; never removed.
    std::vector<StorageData> ExternalDatas;
    // The selected hot-bar slot, -1 for none.
    int32_t HoldedItemIndex = -1;
};

ENGINE_FIELDS(StoragesData, BackpackData, HoldableData, ExternalDatas, HoldedItemIndex)

}  // namespace Ondravex::Storage
