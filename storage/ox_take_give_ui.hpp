#pragma once
// The ready-made request panel scenes use.

#include "storage/take_give_ui.hpp"

namespace Ondravex::Storage {

class OXTakeGiveUI : public TakeGiveUI {};

}  // namespace Ondravex::Storage
