#pragma once
// The content of one storage slot: the item held, its key, the data text of a
// ComplexItem and the count, with the elementary moves that storages plan and
// commit with. A storage owns its slots; views and plans share them.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/ref.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::Storage {

class Storage;
struct ItemData;

class ItemInfo {
public:
    // The most a saved slot loads with; a larger saved count is damage, not a
    // stack. Far above any stack the content authors, far below what sums of
    // counts could overflow.
    static constexpr int32_t kMostSavedCount = 100000;

    // Adds to this slot when it can hold all of it (an empty slot takes any
    // count, a slot kept for an unknown item takes nothing); false changes
    // nothing. The slot's data text becomes the inserted item's: a
    // ComplexItem's own, none for a plain item.
    bool TryInsert(const ItemRef& item, int count);
    // The most this slot may hold when `incoming` goes in: the limit of the
    // item already here, the incoming one's when the slot is empty. Planning
    // and TryInsert both go by it, so a plan never counts on room an insert
    // would refuse.
    int32_t StackLimit(const Ondravex::Storage::Item& incoming) const;
    // Removes that many of the item's key when the slot holds them; false changes nothing.
    bool TryTake(const Ondravex::Storage::Item& item, int count);
    // Exchanges the contents with the target (each keeps its storage), then
    // saves this slot's storage and, when it is another, the target's.
    void Switch(ItemInfo& target);
    void Clear();

    // A slot rebuilt from its saved form through the item registry. A slot of
    // an item the registry does not know shows empty but keeps its saved key,
    // data and count, so that saving it again loses nothing. The saved count
    // is read clamped to 0..kMostSavedCount, with a warning.
    static ItemInfo FromItemData(const ItemData& saved);
    // The saved form: an empty slot is all empty, except one kept from a save as above.
    ItemData ToItemData() const;
    // Null when the info is absent or empty.
    static Ondravex::Storage::Item* ToItem(const ItemInfo* info);

    // Loaded from a save for an item nobody registered: empty, but not free.
    bool KeepsUnknownItem() const;

    ItemRef Item;
    std::string Key;
    std::string Data;
    int32_t Count = 0;
    // Not saved.
    engine::Ref<Ondravex::Storage::Storage> storage;
};

class ItemInfoExtension {
public:
    // The one emptiness test of a slot: absent, no item, or a count of 0.
    static bool IsEmpty(const ItemInfo* info) {
        return info == nullptr || !info->Item || info->Count == 0;
    }
    static bool IsEmpty(const std::shared_ptr<ItemInfo>& info) { return IsEmpty(info.get()); }
};

// Inline: the planner asks it of every slot it walks.
inline int32_t ItemInfo::StackLimit(const Ondravex::Storage::Item& incoming) const {
    return ItemInfoExtension::IsEmpty(this) ? incoming.MaxStack : Item->MaxStack;
}

}  // namespace Ondravex::Storage
