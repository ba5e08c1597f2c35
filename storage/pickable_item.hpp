#pragma once
// A stack lying in the world after it was dropped out of a storage. Picking
// it up again comes with the interaction hub.

#include <cstdint>

#include "engine/object/behaviour.hpp"
#include "storage/item_ref.hpp"

namespace Ondravex::Storage {

class PickableItem : public engine::Behaviour {
public:
    ItemRef item;
    int32_t itemCount = 1;
};

}  // namespace Ondravex::Storage
