#include "app/autoplay.hpp"

#include "engine/input/key_code.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/settings_menu.hpp"
#include "shell/splash_screen.hpp"

namespace app {

Autoplay::Autoplay(bool play, std::FILE* out) : out_(out) {
    if (play) input_.emplace();
}

void Autoplay::Print(const char* line) {
    std::fprintf(out_, "%s\n", line);
    std::fflush(out_);
}

IFirstRunMenu* Autoplay::ShownFirstRunMenu() {
    if (engine::SceneManager::GetActiveScene().name() != SplashScreen::kSceneName) return nullptr;
    // Looked up again only when the splash is gone (the scene was loaded anew).
    if (!splash_) splash_ = engine::FindObjectOfType<SplashScreen>();
    SplashScreen* splash = splash_.Get();
    if (splash == nullptr) return nullptr;
    // The splash opens its menu on the first run only.
    IFirstRunMenu* menu = splash->SettingsMenu.Get();
    return menu != nullptr && menu->IsShowing() ? menu : nullptr;
}

void Autoplay::Tick() {
    if (pressed_) {
        IFirstRunMenu* pressed = pressed_.Get();
        if (!pressed->IsShowing()) {
            Print(kSettingsAccepted);
            pressed_ = nullptr;
        } else if (input_->idle()) {
            // The press has played out and missed; pressing again would miss again.
            Print(kSettingsNotClosed);
            pressed_ = nullptr;
        }
        return;
    }

    IFirstRunMenu* menu = ShownFirstRunMenu();
    if (menu == nullptr || met_.Get() == menu) return;
    met_ = menu;
    if (!input_) {
        Print(kWaitingForPlayer);
        return;
    }
    const auto* settings = dynamic_cast<const SettingsMenu*>(menu);
    const engine::Transform* close =
        settings != nullptr
            ? settings->transform().Find(Gorlanveil::UIPrefabs::kSettingsMenuCloseButton)
            : nullptr;
    const engine::Button* button =
        close != nullptr ? close->gameObject().GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        Print(kNoCloseButton);
        return;
    }
    // Under the overlay canvas world x and y are screen pixels.
    const auto corners =
        static_cast<const engine::RectTransform&>(button->transform()).GetWorldCorners();
    input_->MovePointer({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    input_->Hold(engine::KeyCode::Mouse0, 1);
    pressed_ = menu;
}

}  // namespace app
