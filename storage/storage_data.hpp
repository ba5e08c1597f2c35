#pragma once
// The saved form of a storage: one entry per slot, in slot order, empty
// slots included. The storages record keeps one of these per storage.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/json/fields.hpp"

namespace Ondravex::Storage {

class ItemInfo;

struct ItemData {
    std::string Key;
    std::string Data;
    int32_t Count = 0;
};
ENGINE_FIELDS(ItemData, Key, Data, Count)

struct StorageData {
    // Replaces Items with the saved form of each slot.
    void CopyFrom(std::span<const std::shared_ptr<ItemInfo>> slots);

    std::string StorageKey;
    std::vector<ItemData> Items;
};
ENGINE_FIELDS(StorageData, StorageKey, Items)

}  // namespace Ondravex::Storage
