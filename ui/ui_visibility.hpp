#pragma once
// Where the UI root puts a controller it creates among its children: later
// siblings are drawn on top, so Behind makes the controller the first one.

#include <cstdint>

namespace Ondravex::UI {

enum class UIVisibility : std::int32_t { InFront = 0, Behind = 1 };

}  // namespace Ondravex::UI
