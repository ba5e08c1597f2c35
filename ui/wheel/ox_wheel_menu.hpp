#pragma once
// The wheel menu scenes use.

#include "ui/wheel/wheel_menu_controller.hpp"

namespace Ondravex::UI::Wheel {

class OXWheelMenu : public WheelMenuController {};

}  // namespace Ondravex::UI::Wheel
