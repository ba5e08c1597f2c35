#pragma once
// The ready-made form scenes use.

#include "player/interaction/box_detector.hpp"

namespace Ondravex::Interactable {

class OXBoxDetector : public BoxDetector {};

}  // namespace Ondravex::Interactable
