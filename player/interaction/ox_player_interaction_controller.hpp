#pragma once
// The ready-made form scenes use.

#include "player/interaction/player_interaction_controller.hpp"

namespace Ondravex::Interactable {

class OXPlayerInteractionController : public PlayerInteractionController {};

}  // namespace Ondravex::Interactable
