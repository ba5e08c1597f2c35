#pragma once
// The ready-made dropped item.

#include "storage/pickable_item.hpp"

namespace Ondravex::Storage {

class OXPickableItem : public PickableItem {};

}  // namespace Ondravex::Storage
