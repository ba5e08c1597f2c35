#include "player/interaction/player_interaction_controller.hpp"

#include <algorithm>

#include "core/instance.hpp"
#include "player/interaction/interaction.hpp"
#include "player/player.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Interactable {

template <class Visit>
void PlayerInteractionController::ForEachDetector(const Visit& visit) const {
    const PlayerController::Player* rig = player.Get();
    // Without a player the controller still serves the detectors it was given.
    const bool first = rig == nullptr || rig->Settings->FirstPerson;
    const bool third = rig == nullptr || rig->Settings->ThirdPerson;
    if (first)
        if (InteractionDetectorBase* detector = FirstPersonDetector.Get()) visit(*detector);
    if (third)
        if (InteractionDetectorBase* detector = ThirdPersonDetector.Get()) visit(*detector);
}

void PlayerInteractionController::Awake() {
    player = GetComponent<PlayerController::Player>();
    ForEachDetector([this](InteractionDetectorBase& detector) {
        Joined joined;
        joined.detector = &detector;
        joined.detected = detector.OnInteractableDetected.AddListener(
            *this, [this](const InteractableRef& found) { OnInteractableDetected(found); });
        joined.lost = detector.OnInteractableLost.AddListener(
            *this, [this](const InteractableRef& gone) { OnInteractableLost(gone); });
        state_.joined.push_back(joined);
        detector.RefreshRate = RefreshRate;
        detector.Detect = DetectingInteractables;
        detector.InteractableMask = InteractableMask;
        detector.WallMask = WallMask;
    });
}

void PlayerInteractionController::Start() {
    if (!Instance::Has<UI::MenuManager>()) return;
    UI::MenuManager* root = Instance::Get<UI::MenuManager>();
    if (root == nullptr) return;
    state_.menuRoot = root;
    state_.menuClosedToken = root->OnMenuClosedCallback.AddListener(*this, [this](bool anyShown) {
        if (!anyShown) ClearInteractions();
    });
}

void PlayerInteractionController::OnDestroy() {
    for (const Joined& joined : state_.joined) {
        if (InteractionDetectorBase* detector = joined.detector.Get()) {
            detector->OnInteractableDetected.RemoveListener(joined.detected);
            detector->OnInteractableLost.RemoveListener(joined.lost);
        }
    }
    state_.joined.clear();
    if (UI::MenuManager* root = state_.menuRoot.Get())
        root->OnMenuClosedCallback.RemoveListener(state_.menuClosedToken);
    // The hub drops the actions of a destroyed owner itself.
}

void PlayerInteractionController::OnInteractableDetected(const InteractableRef& interactable) {
    if (!interactable) return;
    if (Interactables.empty() && currentInteractable.IsUnset()) Offer(interactable);
    Interactables.push_back(interactable);
}

void PlayerInteractionController::OnInteractableLost(const InteractableRef& interactable) {
    bool wasCurrent = false;
    if (interactable) {
        wasCurrent = !currentInteractable.IsUnset() && currentInteractable == interactable;
        const auto at = std::find(Interactables.begin(), Interactables.end(), interactable);
        if (at != Interactables.end()) Interactables.erase(at);
    } else {
        // A destroyed one can no longer be told apart from other destroyed
        // ones, and every one of them is lost: they all go.
        wasCurrent = !currentInteractable.IsUnset() && !currentInteractable;
        std::erase_if(Interactables, [](const InteractableRef& candidate) { return !candidate; });
    }
    if (!wasCurrent) return;
    Withdraw();
    // The next in line, skipping any destroyed since it was detected.
    std::erase_if(Interactables, [](const InteractableRef& candidate) { return !candidate; });
    if (!Interactables.empty()) Offer(Interactables.front());
}

void PlayerInteractionController::ClearInteractions() {
    ForEachDetector([](InteractionDetectorBase& detector) { detector.ClearInteractions(); });
    Interactables.clear();
    Withdraw();
}

void PlayerInteractionController::ToggleDetect(bool detectInteraction) {
    if (!detectInteraction) {
        Withdraw();
        Interactables.clear();
    }
    DetectingInteractables = detectInteraction;
    ForEachDetector([detectInteraction](InteractionDetectorBase& detector) {
        detector.ToggleDetect(detectInteraction);
    });
}

void PlayerInteractionController::Offer(const InteractableRef& interactable) {
    IInteractable* live = interactable.Get();
    if (live == nullptr) return;
    currentInteractable = interactable;
    Interaction::Add(
        [this, interactable] {
            // Bound to this controller by the hub, so `this` is alive here; the
            // interactable may be gone, and may end this controller.
            IInteractable* target = interactable.Get();
            if (target == nullptr) {
                // Nothing ran, so the player has not interacted: it is simply lost.
                OnInteractableLost(interactable);
                return;
            }
            const engine::Ref<PlayerInteractionController> self(this);
            target->OnInteract();
            if (self && currentInteractable == interactable) currentInteractable = nullptr;
        },
        live->Label(), live->Icon(), *this);
}

void PlayerInteractionController::Withdraw() {
    currentInteractable = nullptr;
    // With no hub (a scene on its way out) there is nothing to withdraw.
    if (Interaction::singleton) Interaction::Remove(*this);
}

}  // namespace Ondravex::Interactable
