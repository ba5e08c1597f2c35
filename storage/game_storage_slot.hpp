#pragma once
// The game's slot view; it behaves as the framework's.

#include "storage/storage_slot.hpp"

namespace Gorlanveil {

class GameStorageSlot : public Ondravex::Storage::StorageSlot {};

}  // namespace Gorlanveil
