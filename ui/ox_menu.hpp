#pragma once
// The menu animation scenes use ("Ondravex/UI/Menu").

#include "ui/menu.hpp"

namespace Ondravex::UI::Sample {

class OXMenu : public Menu {};

}  // namespace Ondravex::UI::Sample
