#pragma once
// A detector that sweeps a flat box forward from its position: the body's
// reach in third person, where the camera's aim says little about what the
// character stands in front of.

#include "engine/math/vector3.hpp"
#include "player/interaction/interaction_detector_base.hpp"

namespace Ondravex::Interactable {

class BoxDetector : public InteractionDetectorBase {
public:
    // Width (x), height (y) and reach (z) in the detector's own axes; the box
    // stands on the detector's position.
    engine::Vector3 Size{1, 1, 1};

    // Every hit on InteractableMask whose object is an interactable not
    // behind a wall seen from the box centre, in query order. In the editor
    // each hit gets a line: red when a wall stands before it as seen from the
    // top of the box, green otherwise.
    std::optional<Found> GetInteractable() override;
};

}  // namespace Ondravex::Interactable
