/*
 * Condenses loose item lists into counted collections and checks whether a storage covers a list
 * of collections in full.
 */
#include "storage/take_give_option.hpp"

#include <cstdint>
#include <limits>
#include <map>

#include "storage/storage.hpp"

namespace Ondravex::Storage {

std::vector<ItemCollection> GroupItems(std::span<const ItemRef> items) {
    std::vector<ItemCollection> groups;
    for (const ItemRef& item : items) {
        if (!item) continue;
        bool counted = false;
        for (ItemCollection& group : groups) {
            // The items A, B, null, A end up as A with 2 and B with 1.
            if (group.Item == item) {
                ++group.Count;
                counted = true;
                break;
            }
        }
        if (!counted) groups.push_back({.Item = item, .Count = 1});
    }
    return groups;
}

bool HoldsAll(const Storage& storage, std::span<const ItemCollection> items) {
    std::map<std::string, int64_t, std::less<>> wanted;
    for (const ItemCollection& collection : items) {
        if (!collection.Item || collection.Count < 0) return false;
        // Summed in 64 bits: two asks for 2,000,000,000 of one key make 4,000,000,000, which the
        // limit check below refuses before the cast to int.
        wanted[collection.Item->Key] += collection.Count;
    }
    for (const auto& [key, count] : wanted) {
        if (count > std::numeric_limits<int32_t>::max()) return false;
        if (!storage.Contains(key, static_cast<int>(count))) return false;
    }
    return true;
}

void TakeGiveOption::SetItems(std::span<const ItemRef> items) {
    if (!Items) Items.emplace();
    // Groups are not merged with collections already listed, so setting the same item twice leaves
    // two entries for it.
    for (ItemCollection& group : GroupItems(items)) Items->push_back(std::move(group));
}

}  // namespace Ondravex::Storage
