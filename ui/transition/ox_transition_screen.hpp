#pragma once
// The transition screen scenes use ("Ondravex/UI/Transition Screen").

#include "ui/transition/transition_screen.hpp"

namespace Ondravex::UI::Transitions {

class OXTransitionScreen : public TransitionScreen {};

}  // namespace Ondravex::UI::Transitions
