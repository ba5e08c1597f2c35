#pragma once
// The popup controller scenes use ("Ondravex/UI/Popup Controller").

#include "ui/popup/popup_controller.hpp"

namespace Ondravex::UI::Popup {

class OXPopupController : public PopupController {};

}  // namespace Ondravex::UI::Popup
