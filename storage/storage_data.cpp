/*
 * Turns live slots into their saved form; a null slot becomes an empty record, so positions hold.
 */
#include "storage/storage_data.hpp"

#include "storage/item_info.hpp"

namespace Ondravex::Storage {

void StorageData::CopyFrom(std::span<const std::shared_ptr<ItemInfo>> slots) {
    Items.clear();
    Items.reserve(slots.size());
    for (const auto& slot : slots) Items.push_back(slot ? slot->ToItemData() : ItemData{});
}

}  // namespace Ondravex::Storage
