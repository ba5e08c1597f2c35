#pragma once
// The ready-made form scenes use.

#include "player/interaction/solid_raycast.hpp"

namespace Ondravex::Interactable {

class OXSolidRaycast : public SolidRaycast {};

}  // namespace Ondravex::Interactable
