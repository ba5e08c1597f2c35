// The scene's UI root: a screen canvas scaled from 1920 x 1080 with the menu
// manager, authored inactive so a scene can list its menus before it starts.

#include <string>

#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/canvas.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "ui/alert/alert_controller.hpp"
#include "ui/ox_menu_manager.hpp"
#include "ui/particle/particle_controller.hpp"
#include "ui/popup/popup_controller.hpp"
#include "ui/transition/transition_controller.hpp"
#include "ui/wheel/wheel_menu_controller.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

// Holds references to other prefabs instead of building their contents, so a change to the toast
// or the wheel is made in that prefab and not here.
const engine::PrefabRegistration kRoot(std::string(kUIRoot), [](engine::GameObject& root) {
    RectOf(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(0.5f);
    auto& manager = root.AddComponent<Ondravex::UI::Sample::OXMenuManager>();
    // This lookup and the four after it work alike: each takes the component from the prefab
    // itself, and a prefab that isn't found leaves its field untouched, so the root is still built
    // without that part.
    if (engine::GameObject* alert = engine::Prefabs::Find(kSingleAlert))
        manager.Alert = alert->GetComponent<Ondravex::UI::Alert::AlertController>();
    if (engine::GameObject* particles = engine::Prefabs::Find(kParticleController))
        manager.Particle = particles->GetComponent<Ondravex::UI::Particle::ParticleController>();
    if (engine::GameObject* popups = engine::Prefabs::Find(kPopupController))
        manager.PopupController = popups->GetComponent<Ondravex::UI::Popup::PopupController>();
    if (engine::GameObject* transitions = engine::Prefabs::Find(kTransitionController))
        manager.TransitionUI =
            transitions->GetComponent<Ondravex::UI::Transitions::TransitionController>();
    if (engine::GameObject* wheel = engine::Prefabs::Find(kWheelMenu))
        manager.WheelMenu = wheel->GetComponent<Ondravex::UI::Wheel::WheelMenuController>();
    // Copies come out inactive like the prefab, which gives the caller of CreateUIRoot time to
    // fill Menus before the manager starts.
    root.SetActive(false);
});

}  // namespace

Ondravex::UI::MenuManager* CreateUIRoot() {
    const engine::GameObject* prefab = engine::Prefabs::Find(kUIRoot);
    // Callers have to check for null before hanging anything under the root.
    if (prefab == nullptr) return nullptr;
    engine::GameObject& root = engine::Instantiate(*prefab);
    root.name = "UI";
    // Looked up by the base type, so callers don't depend on the OXMenuManager the prefab carries.
    // The caller has to activate the object once its menus are listed.
    return root.GetComponent<Ondravex::UI::MenuManager>();
}

}  // namespace Gorlanveil::UIPrefabs
