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
    // Adds to this slot when it can hold all of it (an empty slot takes any
    // count, a slot kept for an unknown item takes nothing); false changes
    // nothing. A ComplexItem brings its data text along.
    bool TryInsert(const ItemRef& item, int count);
    // Removes that many of the item's key when the slot holds them; false changes nothing.
    bool TryTake(const Ondravex::Storage::Item& item, int count);
    // Exchanges the contents with the target (each keeps its storage), then
    // saves this slot's storage and, when it is another, the target's.
    void Switch(ItemInfo& target);
    void Clear();

    // A slot rebuilt from its saved form through the item registry. A slot of
    // an item the registry does not know shows empty but keeps its saved key,
    // data and count, so that saving it again loses nothing.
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
    static bool IsEmpty(const ItemInfo* info);
    static bool IsEmpty(const std::shared_ptr<ItemInfo>& info) { return IsEmpty(info.get()); }
};

}  // namespace Ondravex::Storage
