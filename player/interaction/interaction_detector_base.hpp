#pragma once
// What the player's detectors share: a pass every RefreshRate seconds of
// scaled time that asks the shape (GetInteractable) what is in front, keeps
// the interactables that may be offered now and reports the difference to the
// last pass, lost ones first. An interactable that turns unavailable while in
// view is reported lost, and detected again when it turns available.
//
// Interactables are held as Refs: one destroyed since the last pass counts as
// lost, and its lost event carries the Ref, which then reads as null.

#include <optional>
#include <vector>

#include "engine/event/event.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/ref.hpp"
#include "engine/physics/physics.hpp"
#include "player/interaction/i_interactable.hpp"

namespace engine {
class Collider;
}

class InteractionDetectorBase : public engine::Behaviour {
public:
    using InteractableRef = engine::Ref<Ondravex::Interactable::IInteractable>;
    using Found = std::vector<InteractableRef>;

    engine::Event<const InteractableRef&> OnInteractableDetected;
    engine::Event<const InteractableRef&> OnInteractableLost;
    float RefreshRate = 0.01f;
    // No passes run while false.
    bool Detect = true;
    engine::LayerMask InteractableMask = engine::Physics::DefaultRaycastLayers;
    engine::LayerMask WallMask = engine::Physics::DefaultRaycastLayers;
    // Scaled seconds since the last pass.
    float RefreshTime = 0;
    // What the last pass kept, in its order (an object hit twice is listed twice).
    Found lastInteractables;

    // What the shape finds now, in query order; none when nothing is found.
    virtual std::optional<Found> GetInteractable();

    // Switching off forgets the detected set without reporting it lost.
    void ToggleDetect(bool detect);
    // Forgets the detected set without events, so the next pass reports
    // everything in view as detected again.
    void ClearInteractions();
    // Whether a collider other than the target stands between origin and the
    // hit point (looked for up to 0.1 past it, on WallMask).
    bool IsBehindWall(const engine::Collider& Target, engine::Vector3 targetHit,
                      engine::Vector3 Origin) const;

    void Update() override;

protected:
    // The interactable on the collider's own object, when it is not behind a
    // wall as seen from origin; appended to found.
    void Keep(const engine::RaycastHit& hit, engine::Vector3 origin, Found& found) const;

private:
    void Pass();
};
