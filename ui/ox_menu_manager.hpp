#pragma once
// The UI root scenes use ("Ondravex/UI/Menu Manager").

#include "ui/menu_manager.hpp"

namespace Ondravex::UI::Sample {

class OXMenuManager : public MenuManager {};

}  // namespace Ondravex::UI::Sample
