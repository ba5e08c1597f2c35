#pragma once
// The ready-made backpack.

#include "storage/backpack.hpp"

namespace Ondravex::Storage {

class OXBackpack : public Backpack {};

}  // namespace Ondravex::Storage
