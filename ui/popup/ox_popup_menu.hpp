#pragma once
// The popup scenes use ("Ondravex/UI/Popup Menu").

#include "ui/popup/popup_menu.hpp"

namespace Ondravex::UI::Popup {

class OXPopupMenu : public PopupMenu {};

}  // namespace Ondravex::UI::Popup
