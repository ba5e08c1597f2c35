#pragma once
// The player's side of interacting: it hears the detectors of the rig's
// points of view and offers the first detected interactable as an "F" action
// on the interaction hub, labelled and pictured as the interactable says.
// When the offered one leaves, the next candidate still in view is offered at
// once. After the player takes an action nothing more is offered until the
// candidates run out and something is detected anew, a menu closes, or
// detection is switched off and on: an object the player just used stays in
// front of them and must not be offered straight back.
//
// Candidates are Refs: a destroyed one counts as lost, and an action whose
// interactable is gone runs nothing.

#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/layers.hpp"
#include "engine/object/ref.hpp"
#include "engine/physics/physics.hpp"
#include "player/interaction/interaction_detector_base.hpp"

namespace Ondravex::PlayerController {
class Player;
}
namespace Ondravex::UI {
class MenuManager;
}

namespace Ondravex::Interactable {

class PlayerInteractionController : public engine::Behaviour {
public:
    using InteractableRef = InteractionDetectorBase::InteractableRef;

    // --- set in the scene, handed to the detectors when created
    bool DetectingInteractables = true;
    float RefreshRate = 0.01f;
    engine::Ref<InteractionDetectorBase> FirstPersonDetector;
    engine::Ref<InteractionDetectorBase> ThirdPersonDetector;
    engine::LayerMask InteractableMask = engine::Physics::DefaultRaycastLayers;
    engine::LayerMask WallMask = engine::Physics::DefaultRaycastLayers;

    // Detected and not yet lost, in detection order.
    std::vector<InteractableRef> Interactables;
    engine::Ref<PlayerController::Player> player;
    // The candidate offered on the hub; unset when none is.
    InteractableRef currentInteractable;

    // Switching off withdraws the offered action and forgets every candidate;
    // either way the detectors of the rig's views follow.
    void ToggleDetect(bool detectInteraction);
    // Forgets everything detected and withdraws the offered action, so what
    // is still in view is detected and offered afresh.
    void ClearInteractions();

    // The detectors' listeners.
    void OnInteractableDetected(const InteractableRef& interactable);
    void OnInteractableLost(const InteractableRef& interactable);

    // Joins the detectors of the rig's views and hands them the settings.
    void Awake() override;
    // Joins the scene's UI root, when there is one.
    void Start() override;
    // Leaves what it joined.
    void OnDestroy() override;

private:
    struct Joined {
        engine::Ref<InteractionDetectorBase> detector;
        engine::ListenerToken detected;
        engine::ListenerToken lost;
    };

    // The detectors of the views the rig has, alive.
    template <class Visit>
    void ForEachDetector(const Visit& visit) const;
    void Offer(const InteractableRef& interactable);
    void Withdraw();

    // Run-time state, which a copy starts afresh.
    struct State {
        State() = default;
        State(const State&) : State() {}
        State& operator=(const State&) = delete;

        std::vector<Joined> joined;
        engine::Ref<UI::MenuManager> menuRoot;
        engine::ListenerToken menuClosedToken;
    };
    State state_;
};

}  // namespace Ondravex::Interactable
