// The splash screen's objects: the sound controller with the game's sound
// library (kept across loads, as its settings ask), the scene's UI root with
// the splash panel (a loading bar and a status line) and the settings menu
// the first run opens, and the start-up sequence that drives them.

#include "shell/splash_screen.hpp"

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "shell/settings_menu.hpp"
#include "sound/sound_controller.hpp"

namespace {

using Gorlanveil::UIPrefabs::MakeImage;
using Gorlanveil::UIPrefabs::MakeLabel;
using Gorlanveil::UIPrefabs::MakeRect;

// Behind the popups: a full-screen backdrop with the bar near the bottom and
// the status line above it.
void BuildPanel(engine::GameObject& root, SplashScreen& splash) {
    engine::GameObject& panel =
        MakeImage(root, "Splash Panel",
                  {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                  engine::Color(0.05f, 0.18f, 0.3f, 1.0f))
            .gameObject();
    panel.transform().SetSiblingIndex(0);
    engine::Image& track = MakeImage(panel, "Loading Bar Track",
                                     {.anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 0},
                                      .anchoredPosition = {0, 160},
                                      .sizeDelta = {1200, 40}},
                                     engine::Color(0, 0, 0, 0.4f));
    engine::Image& bar = MakeImage(track.gameObject(), "Loading Bar",
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                                   engine::Color(0.98f, 0.78f, 0.24f, 1.0f));
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    engine::Text& status = MakeLabel(panel, "Loading Text",
                                     {.anchorMin = {0.5f, 0},
                                      .anchorMax = {0.5f, 0},
                                      .anchoredPosition = {0, 230},
                                      .sizeDelta = {1600, 70}},
                                     "", 36);
    // Light on the dark backdrop, so the status line can be read.
    status.color = engine::Color(0.94f, 0.96f, 1.0f, 1.0f);
    splash.LoadingBar = &bar;
    splash.LoadingText = &status;
}

void BuildSplashScreen(engine::Scene&) {
    Ondravex::Sounds::SoundController::CreateWithDefaultSettings();

    // Made inactive so that its references are set before it wakes.
    engine::GameObject& start = engine::GameObject::Create("Splash Screen");
    start.SetActive(false);
    SplashScreen& splash = start.AddComponent<SplashScreen>();
    if (Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot()) {
        BuildPanel(root->gameObject(), splash);
        if (SettingsMenu* settings = Gorlanveil::UIPrefabs::CreateSettingsMenu(*root)) {
            // On phones no record exists yet when the scene is built; the
            // menu reads them when the first run opens it.
            settings->SyncDataOnCreate = false;
            root->Menus.emplace_back(settings);
            splash.SettingsMenu = settings;
        }
        root->gameObject().SetActive(true);
    }
    start.SetActive(true);
}

const engine::SceneRegistration kSplashScreen("SplashScreen", &BuildSplashScreen);

}  // namespace
