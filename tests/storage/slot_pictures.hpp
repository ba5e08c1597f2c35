#pragma once
// Item kinds made on the spot, and slots pictured compactly: "A:10" holds 10
// of A, "" is empty; in a saved picture "?Gone:3" is a slot of an unknown item.

#include <memory>
#include <string>
#include <vector>

#include "storage/item_info.hpp"
#include "storage/storage_data.hpp"

namespace storage_testing {

// A kind named and keyed `key`, not yet added to the assets, so the caller
// can give it more before it is.
template <class T>
std::unique_ptr<T> NewItemKind(const std::string& key, int maxStack) {
    auto item = std::make_unique<T>();
    item->name = key;
    item->Key = key;
    item->Name = key;
    item->MaxStack = maxStack;
    return item;
}

inline std::string Content(const Ondravex::Storage::ItemInfo& slot) {
    if (Ondravex::Storage::ItemInfoExtension::IsEmpty(&slot)) return "";
    return slot.Key + ":" + std::to_string(slot.Count);
}
// The same of a saved slot.
inline std::string Content(const Ondravex::Storage::ItemData& saved) {
    if (saved.Key.empty()) return "";
    return saved.Key + ":" + std::to_string(saved.Count);
}

inline std::vector<std::string> PictureOf(
    const std::vector<std::shared_ptr<Ondravex::Storage::ItemInfo>>& slots) {
    std::vector<std::string> out;
    for (const auto& slot : slots) out.push_back(slot ? Content(*slot) : std::string());
    return out;
}

// A saved storage with exactly the pictured slots.
inline Ondravex::Storage::StorageData SavedSlots(const std::vector<std::string>& picture) {
    Ondravex::Storage::StorageData data;
    for (const std::string& slot : picture) {
        const std::size_t colon = slot.find(':');
        if (colon == std::string::npos) {
            data.Items.push_back({});
            continue;
        }
        std::string key = slot.substr(0, colon);
        if (!key.empty() && key[0] == '?') key.erase(0, 1);
        data.Items.push_back({.Key = key, .Data = {}, .Count = std::stoi(slot.substr(colon + 1))});
    }
    return data;
}

}  // namespace storage_testing
