#pragma once
// The dialogue side's item stack: the items of actions, conditions and item
// variables. It has the storage stack's shape but is a type of its own.

#include <cstdint>
#include <vector>

#include "storage/item_ref.hpp"

namespace Ondravex::Dialogue {

struct ItemCollection {
    // None for a stack the author left empty.
    Storage::ItemRef Item;
    int32_t Count = 0;

    ItemCollection GetCopy() const { return *this; }
};

using ItemList = std::vector<ItemCollection>;

}  // namespace Ondravex::Dialogue
