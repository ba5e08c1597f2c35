// The "City" scene, which the splash opens until the opening cutscene has
// been seen: the cutscene's timeline player, in the saved language, whose
// end is bound to the city manager, and a UI root for the transition that
// follows. The cutscene itself is a stand-in of a fixed length until its
// tracks are authored.

#include <memory>
#include <string_view>

#include "engine/assets/assets.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/timeline/playable_director.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/city_manager.hpp"
#include "shell/first_cutscene_localizer.hpp"

namespace {

constexpr double kOpeningCutsceneSeconds = 3.0;

engine::TimelineAsset* Cutscene(std::string_view name) {
    if (auto* found = engine::Assets::Find<engine::TimelineAsset>(name)) return found;
    return engine::Assets::Add(
        std::make_unique<engine::TimelineAsset>(std::string(name), kOpeningCutsceneSeconds));
}

void BuildCity(engine::Scene&) {
    if (Ondravex::UI::MenuManager* root = Gorlanveil::UIPrefabs::CreateUIRoot())
        root->gameObject().SetActive(true);

    CityManager& manager = engine::GameObject::Create("City Manager").AddComponent<CityManager>();

    // Made inactive so that its references are set before the localizer plays it.
    engine::GameObject& cutscene = engine::GameObject::Create("Opening Cutscene");
    cutscene.SetActive(false);
    auto& director = cutscene.AddComponent<engine::PlayableDirector>();
    director.stopped.AddPersistentListener(manager, &CityManager::OnCutsceneCompleted);
    auto& localizer = cutscene.AddComponent<FirstCutsceneLocalizer>();
    localizer.EnglishCutscene = Cutscene("Opening Cutscene (en)");
    localizer.IndonesianCutscene = Cutscene("Opening Cutscene (id)");
    cutscene.SetActive(true);
}

const engine::SceneRegistration kCity("City", &BuildCity);

}  // namespace
