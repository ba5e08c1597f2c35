#pragma once
// A detector that sweeps a sphere from its position along its forward axis:
// what the player's eyes look at, with a little slack around the aim.

#include "player/interaction/interaction_detector_base.hpp"

namespace Ondravex::Interactable {

class SolidRaycast : public InteractionDetectorBase {
public:
    float Range = 2;
    float Radius = 0.2f;

    // Every hit on InteractableMask whose object is an interactable not
    // behind a wall seen from here, in the order the sweep reports them.
    std::optional<Found> GetInteractable() override;
};

}  // namespace Ondravex::Interactable
