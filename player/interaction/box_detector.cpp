/*
 * Sweeps a thin upright box along the detector's forward axis and hands each hit to the inherited
 * Keep, which gathers the results in one Found. An empty result is returned as no value.
 */
#include "player/interaction/box_detector.hpp"

#include "engine/debug/debug_lines.hpp"
#include "engine/math/color.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace Ondravex::Interactable {

namespace {

// The sweep's own thickness: the box is a slab pushed along the reach.
constexpr float kHalfDepth = 0.1f;

}  // namespace

std::optional<BoxDetector::Found> BoxDetector::GetInteractable() {
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    const engine::Vector3 up = transform().up();
    // Raised by half the height so the box stands on the position. With Size (1, 2, 3) the centre
    // lies 1 up and travels 2.9, and the slab's half depth of 0.1 brings its front face to exactly
    // 3.
    const engine::Vector3 center = position + rotation * engine::Vector3{0, Size.y / 2, 0};
    const std::vector<engine::RaycastHit> hits = engine::Physics::BoxCastAll(
        center, {Size.x / 2, Size.y / 2, kHalfDepth}, transform().forward(), rotation,
        Size.z - kHalfDepth, InteractableMask);
    Found found;
    for (const engine::RaycastHit& hit : hits) {
        // The wall test here just picks the line's colour; Keep is given the centre, not the top.
        if (engine::DebugLines::enabled())
            if (const engine::Collider* collider = hit.collider.Get()) {
                const engine::Vector3 top = position + up * Size.y;
                const bool walled = IsBehindWall(*collider, hit.point, top);
                engine::DebugLines::DrawLine(position + up * (Size.y / 2),
                                             collider->transform().position(),
                                             walled ? engine::Color::red : engine::Color::green);
            }
        Keep(hit, center, found);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

}  // namespace Ondravex::Interactable
