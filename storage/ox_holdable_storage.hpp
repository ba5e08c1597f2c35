#pragma once
// The ready-made hot bar.

#include "storage/holdable_storage.hpp"

namespace Ondravex::Storage {

class OXHoldableStorage : public HoldableStorage {};

}  // namespace Ondravex::Storage
