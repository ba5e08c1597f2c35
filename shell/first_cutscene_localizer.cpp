/*
 * Asks for the settings record and does all its work in the callback that receives it, because the
 * choice of timeline depends on the saved locale.
 */
#include "shell/first_cutscene_localizer.hpp"

#include <string>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "shell/settings_data.hpp"

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void FirstCutsceneLocalizer::Awake() {
    Instance::Get<SettingsData>([this](SettingsData* settings) {
        auto* director = GetComponent<engine::PlayableDirector>();
        if (director == nullptr) {
            engine::Log::Error("The opening cutscene has no timeline player beside its localizer",
                               this);
            return;
        }
        // Null settings make this false, so the Indonesian timeline plays.
        const bool english =
            settings != nullptr && Lower(settings->SelectedLocale).find("en") != std::string::npos;
        // The asset goes in before Play, which would otherwise start whatever the player held.
        director->playableAsset = english ? EnglishCutscene : IndonesianCutscene;
        director->Play();
    });
}
