// The splash screen's objects: the sound controller with the game's sound
// library (kept across loads, as its settings ask) and the scene's UI root.
// The start-up sequence joins this scene as the game shell is built.

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "sound/sound_controller.hpp"
#include "sound/sound_library.hpp"

namespace {

using Ondravex::Sounds::SoundLibrary;
using Ondravex::Sounds::SoundSettings;

// The library is content read once per process; later scenes reuse its assets.
SoundSettings* GameSoundSettings() {
    if (auto* loaded = engine::Assets::Find<SoundSettings>(SoundLibrary::kDefaultSettings))
        return loaded;
    return SoundLibrary::Load();
}

void BuildSplashScreen(engine::Scene&) {
    engine::GameObject& sound = engine::GameObject::Create("Sound Controller");
    sound.SetActive(false);
    sound.AddComponent<Ondravex::Sounds::SoundController>().Settings = GameSoundSettings();
    sound.SetActive(true);

    if (Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot())
        root->gameObject().SetActive(true);
}

const engine::SceneRegistration kSplashScreen("SplashScreen", &BuildSplashScreen);

}  // namespace
