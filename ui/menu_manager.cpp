/*
 * Builds the scene's shared UI controllers and keeps the pointer in step with the open menus.
 * Awake runs Initialize, which runs Init: it copies the templates under this root, publishes the
 * copies, gathers the menus to count and only then registers the root. From then on menus report
 * through the static OnMenuShowed and OnMenuClosed, which find the root through singleton,
 * recompute the state from the menus' own flags, adjust the cursor and raise the matching event.
 */
#include "ui/menu_manager.hpp"

#include <type_traits>

#include "core/instance.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/cursor.hpp"
#include "ui/alert/alert.hpp"
#include "ui/alert/alert_controller.hpp"
#include "ui/particle/particle.hpp"
#include "ui/particle/particle_controller.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_controller.hpp"
#include "ui/transition/transition.hpp"
#include "ui/transition/transition_controller.hpp"
#include "ui/ui_sounds.hpp"
#include "ui/wheel/wheel_menu.hpp"
#include "ui/wheel/wheel_menu_controller.hpp"

namespace Ondravex::UI {

namespace {

const engine::StaticReset kReset([] { MenuManager::singleton = nullptr; });

void PlaceByVisibility(engine::Component* copy, UIVisibility visibility) {
    if (copy != nullptr && visibility == UIVisibility::Behind)
        copy->transform().SetAsFirstSibling();
}

}  // namespace

void MenuManager::Awake() {
    Initialize();
}

void MenuManager::Initialize() {
    Init();
}

void MenuManager::Init() {
    engine::Transform* root = &transform();
    // An unset template yields null, and that null is published too, replacing whatever the facade
    // held from an earlier root.
    auto copyUnderRoot = [root](const auto& templateRef) {
        using Target = std::remove_reference_t<decltype(*templateRef.Get())>;
        Target* copy = nullptr;
        if (const Target* original = templateRef.Get())
            copy = &engine::Instantiate(*original, root);
        return copy;
    };

    auto* alertCopy = copyUnderRoot(Alert);
    auto* particleCopy = copyUnderRoot(Particle);
    auto* popupCopy = copyUnderRoot(PopupController);
    auto* wheelCopy = copyUnderRoot(WheelMenu);
    ::Ondravex::UI::Alert::Alert::singleton = alertCopy;
    ::Ondravex::UI::Particle::Particle::burst = particleCopy;
    ::Ondravex::UI::Popup::Popup::singleton = popupCopy;
    ::Ondravex::UI::Wheel::WheelMenu::singleton = wheelCopy;

    // Each call moves its copy to the very front of the sibling list, so later calls land behind
    // earlier ones: with all four set to Behind, the order from the back is wheel, popup, alert,
    // particle.
    if (particleCopy != nullptr) PlaceByVisibility(particleCopy, particleCopy->Visibility);
    if (alertCopy != nullptr) PlaceByVisibility(alertCopy, alertCopy->Visibility);
    if (popupCopy != nullptr) PlaceByVisibility(popupCopy, popupCopy->Visibility);
    if (wheelCopy != nullptr) PlaceByVisibility(wheelCopy, wheelCopy->Visibility);

    if (popupCopy != nullptr) popupCopy->Init();

    // The first root of the process makes the transition controller; later
    // scenes reuse it, so a transition survives the load it covers.
    using ::Ondravex::UI::Transitions::Transition;
    if (!Transition::singleton && TransitionUI) {
        auto& transition = engine::Instantiate(*TransitionUI.Get());
        Transition::singleton = &transition;
        transition.Init();
        engine::DontDestroyOnLoad(transition);
    }

    // Alerts and particles are left out, so they never count as an open menu. The transition
    // controller is added even when an earlier root made it.
    for (engine::Component* controller :
         {static_cast<engine::Component*>(wheelCopy), static_cast<engine::Component*>(popupCopy),
          static_cast<engine::Component*>(Transition::singleton.Get())})
        if (controller != nullptr) Menus.emplace_back(controller);

    menus.clear();
    // The cast gives null for an empty entry or a component that is no IMenuController, and both
    // are dropped.
    for (const engine::Ref<engine::Component>& entry : Menus)
        if (auto* menu = dynamic_cast<IMenuController*>(entry.Get())) menus.emplace_back(menu);

    Instance::Set<MenuManager>(*this);
    singleton = this;

    ToggleCursor(HasMenuShowed());
}

bool MenuManager::AnyMenuActive() const {
    for (const engine::Ref<IMenuController>& menu : menus)
        if (IMenuController* live = menu.Get(); live != nullptr && live->IsActive()) return true;
    return false;
}

// ForceDisable affects only the cursor decision; the events carry AnyMenuActive, which ignores it.
bool MenuManager::HasMenuShowed() const {
    return ForceDisable || AnyMenuActive();
}

void MenuManager::OnMenuShowed() {
    MenuManager* root = singleton.Get();
    if (root == nullptr) return;
    root->ToggleCursor(true);
    root->OnMenuShowedCallback.Invoke(root->AnyMenuActive());
}

// With two menus open, closing one leaves HasMenuShowed true, so the pointer stays free and the
// event carries true. The closing menu must clear its own flag first, or it still counts as open.
void MenuManager::OnMenuClosed() {
    MenuManager* root = singleton.Get();
    if (root == nullptr) return;
    if (!root->HasMenuShowed()) root->ToggleCursor(false);
    root->OnMenuClosedCallback.Invoke(root->AnyMenuActive());
}

void MenuManager::ToggleCursor(bool showed) {
    if (engine::Application::platform() == engine::RuntimePlatform::Android) return;
    // Hiding needs both no menu shown and LockAndHideCursor; with that switch off, every call
    // frees and shows the pointer.
    const bool hide = !showed && LockAndHideCursor;
    engine::Cursor::SetLockState(hide ? engine::CursorLockMode::Locked
                                      : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!hide);
}

void MenuManager::PlayClickSound() {
    PlaySound("Click");
}

}  // namespace Ondravex::UI
