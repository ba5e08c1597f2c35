#pragma once
// The toast presenter scenes use.

#include "ui/alert/single_alert.hpp"

namespace Ondravex::UI::Alert::Controller {

class OXSingleAlert : public SingleAlert {};

}  // namespace Ondravex::UI::Alert::Controller
