#pragma once
// The transition controller scenes use ("Ondravex/UI/Transition Controller").

#include "ui/transition/transition_controller.hpp"

namespace Ondravex::UI::Transitions {

class OXTransitionController : public TransitionController {};

}  // namespace Ondravex::UI::Transitions
