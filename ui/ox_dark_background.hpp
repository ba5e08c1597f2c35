#pragma once
// The backdrop scenes use ("Ondravex/UI/Dark Background").

#include "ui/dark_background.hpp"

namespace Ondravex::UI::Sample {

class OXDarkBackground : public DarkBackground {};

}  // namespace Ondravex::UI::Sample
