#pragma once
// The scene's UI root: the one place that knows whether a menu is open. It
// makes the toolkit's shared controllers (alerts, popups and the others) from
// its templates and publishes them through their facades, locks or frees the
// pointer, and tells listeners when a menu was shown or closed.

#include <vector>

#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/menu_controller.hpp"

namespace Ondravex::UI::Alert {
class AlertController;
}
namespace Ondravex::UI::Particle {
class ParticleController;
}
namespace Ondravex::UI::Popup {
class PopupController;
}
namespace Ondravex::UI::Transitions {
class TransitionController;
}
namespace Ondravex::UI::Wheel {
class WheelMenuController;
}

namespace Ondravex::UI {

class MenuManager : public engine::Behaviour {
public:
    // After sound, music, mobile input and the dialogue runtime; before the game's own components.
    static constexpr int kExecutionOrder = -9999999;

    // The menus that count for HasMenuShowed; entries that are no menu are ignored.
    std::vector<engine::Ref<engine::Component>> Menus;
    // Lock and hide the pointer while no menu is open.
    bool LockAndHideCursor = true;
    engine::Ref<::Ondravex::UI::Alert::AlertController> Alert;
    engine::Ref<::Ondravex::UI::Particle::ParticleController> Particle;
    engine::Ref<::Ondravex::UI::Popup::PopupController> PopupController;
    // Copied by the first root of the process only, then kept across loads.
    engine::Ref<::Ondravex::UI::Transitions::TransitionController> TransitionUI;
    engine::Ref<::Ondravex::UI::Wheel::WheelMenuController> WheelMenu;
    // An authoring switch: count a menu as open whatever the menus say.
    bool ForceDisable = false;
    engine::Event<bool> OnMenuShowedCallback;
    engine::Event<bool> OnMenuClosedCallback;
    // The on-screen money counters in priority order, for flying money.
    std::vector<engine::Ref<engine::RectTransform>> DefaultMoneyCounters;

    // Built once by Init from Menus.
    std::vector<engine::Ref<IMenuController>> menus;

    static inline engine::Ref<MenuManager> singleton;

    void Awake() override;
    // The creation step; subclasses that add to it call this base.
    virtual void Initialize();

    bool HasMenuShowed() const;
    // Both do nothing while no root is live.
    static void OnMenuShowed();
    static void OnMenuClosed();
    // Nothing on Android.
    void ToggleCursor(bool showed);
    // For buttons wired in authored content.
    void PlayClickSound();

protected:
    void Init();

private:
    bool AnyMenuActive() const;
};

}  // namespace Ondravex::UI
