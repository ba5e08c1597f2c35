#pragma once
// The prompt button scenes use.

#include "player/interaction/interact_button.hpp"

class OXInteractButton : public InteractButton {};
