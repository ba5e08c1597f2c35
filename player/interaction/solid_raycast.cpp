/*
 * Gathers candidates with one sphere sweep and lets the base class's Keep filter each hit. The
 * sweep's starting point doubles as the viewpoint for the wall test.
 */
#include "player/interaction/solid_raycast.hpp"

#include "engine/object/transform.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace Ondravex::Interactable {

std::optional<SolidRaycast::Found> SolidRaycast::GetInteractable() {
    const engine::Vector3 origin = transform().position();
    const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        origin, Radius, transform().forward(), Range, InteractableMask);
    Found found;
    for (const engine::RaycastHit& hit : hits) Keep(hit, origin, found);
    if (found.empty()) return std::nullopt;
    return found;
}

}  // namespace Ondravex::Interactable
