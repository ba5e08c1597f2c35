#pragma once
// The interaction hub scenes use.

#include "player/interaction/interaction.hpp"

namespace Ondravex::Interactable {

class OXInteraction : public Interaction {};

}  // namespace Ondravex::Interactable
