#pragma once
// An amount of one item kind: what every multi-item add, take, room test and
// request is made of.

#include <cstdint>

#include "storage/item_ref.hpp"

namespace Ondravex::Storage {

struct ItemCollection {
    ItemRef Item;
    int32_t Count = 0;
};

}  // namespace Ondravex::Storage
