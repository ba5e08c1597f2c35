/*
 * Turns repeated scans for interactable objects into detected and lost events. While detection is
 * on, Update runs a pass each time enough time has built up. A pass takes the answer of
 * GetInteractable, drops what is gone or not interactable, and compares the rest with
 * lastInteractables, the set left by the pass before. Keep adds a raycast hit to such an answer
 * unless a wall hides it.
 */
#include "player/interaction/interaction_detector_base.hpp"

#include <algorithm>
#include <utility>

#include "engine/object/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/time/time.hpp"

namespace {

// How far past the target the wall ray looks, so a wall just behind its
// surface still counts.
constexpr float kWallMargin = 0.1f;

bool Holds(const InteractionDetectorBase::Found& set,
           const InteractionDetectorBase::InteractableRef& item) {
    return std::find(set.begin(), set.end(), item) != set.end();
}

}  // namespace

// No answer makes Pass report everything still held as lost.
std::optional<InteractionDetectorBase::Found> InteractionDetectorBase::GetInteractable() {
    return std::nullopt;
}

// Switching off forgets the held items without raising lost events, so those still found after
// switching on are detected anew.
void InteractionDetectorBase::ToggleDetect(bool detect) {
    Detect = detect;
    if (!detect) lastInteractables.clear();
}

void InteractionDetectorBase::ClearInteractions() {
    lastInteractables.clear();
}

bool InteractionDetectorBase::IsBehindWall(const engine::Collider& Target,
                                           engine::Vector3 targetHit,
                                           engine::Vector3 Origin) const {
    const engine::Vector3 toTarget = targetHit - Origin;
    engine::RaycastHit wall;
    if (!engine::Physics::Raycast(Origin, toTarget, wall, toTarget.Magnitude() + kWallMargin,
                                  WallMask))
        return false;
    // Hitting the target first means a clear view, so a target may itself be on a WallMask layer.
    return wall.collider.Get() != &Target;
}

void InteractionDetectorBase::Keep(const engine::RaycastHit& hit, engine::Vector3 origin,
                                   Found& found) const {
    const engine::Collider* collider = hit.collider.Get();
    if (collider == nullptr) return;
    auto* interactable =
        collider->gameObject().GetComponent<Ondravex::Interactable::IInteractable>();
    if (interactable == nullptr || IsBehindWall(*collider, hit.point, origin)) return;
    found.emplace_back(interactable);
}

void InteractionDetectorBase::Update() {
    if (!Detect) return;
    RefreshTime += engine::Time::deltaTime();
    // RefreshRate is an interval, not a frequency: at 0.5, two passes a second at most.
    if (RefreshTime < RefreshRate) return;
    // The excess is dropped: a long frame runs one pass, not several.
    RefreshTime = 0;
    Pass();
}

void InteractionDetectorBase::Pass() {
    std::optional<Found> found = GetInteractable();
    // The events below may destroy this detector; what they need is copied out first.
    engine::Ref<InteractionDetectorBase> self(this);
    if (!found) {
        const Found lost = std::move(lastInteractables);
        lastInteractables.clear();
        for (const InteractableRef& item : lost) {
            if (!self) return;
            OnInteractableLost.Invoke(item);
        }
        return;
    }
    Found current;
    current.reserve(found->size());
    for (const InteractableRef& item : *found) {
        Ondravex::Interactable::IInteractable* live = item.Get();
        if (live != nullptr && live->Interactable()) current.push_back(item);
    }
    // Stored before any event, so a listener that clears the set does not disturb these loops.
    // From {A, B} to {B, C}, A is lost, C is detected and B stays silent.
    const Found last = std::exchange(lastInteractables, current);
    for (const InteractableRef& item : last) {
        if (!self) return;
        if (!Holds(current, item)) OnInteractableLost.Invoke(item);
    }
    for (const InteractableRef& item : current) {
        if (!self) return;
        if (!Holds(last, item)) OnInteractableDetected.Invoke(item);
    }
}
