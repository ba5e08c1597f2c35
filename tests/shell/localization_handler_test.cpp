#include "shell/localization_handler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "dialogue/conversation.hpp"
#include "dialogue/dialogue_manager.hpp"
#include "engine/localization/localization.hpp"
#include "engine/object/game_object.hpp"
#include "quest/quest.hpp"
#include "quest/quest_manager.hpp"
#include "shell/first_cutscene_localizer.hpp"
#include "shell/settings_data.hpp"
#include "storage/item.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::Dialogue::DialogueManager;
using Ondravex::Quest::QuestManager;

class LocalizationHandlerTest : public testing_support::EngineTest {
protected:
    LocalizationHandlerTest() {
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        LocalizationHandler::HandleLocalization();
        conversation.name = "Intro";
        quest.Key = "Q_Fish";
        item.Key = "MessageBottle";
    }
    Ondravex::Dialogue::Conversation conversation;
    Ondravex::Quest::Quest quest;
    Ondravex::Storage::Item item;
};

std::string Miss(const std::string& key) {
    return "Translation Not Found : " + key;
}

TEST_F(LocalizationHandlerTest, EveryHookReadsItsTableWithItsKeyShape) {
    struct Case {
        const char* hook;
        std::function<std::string()> call;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"KeyValue", [] { return OndravexLocalizer::Localize("Fuel"); }, "Fuel"},
        {"KeyValue miss", [] { return OndravexLocalizer::Localize("Nowhere"); }, Miss("Nowhere")},
        {"KeyGroupValue", [] { return OndravexLocalizer::LocalizeGroup("PlayerLevel", "Editor"); },
         "Player Level"},
        {"KeyGroupValue no table",
         [] { return OndravexLocalizer::LocalizeGroup("Fuel", "Recipes"); }, Miss("Fuel")},
        {"KeyValueParam", [] { return OndravexLocalizer::Localize("Fuel", {"x"}); }, "Fuel"},
        {"KeyGroupValueParam",
         [] { return OndravexLocalizer::LocalizeGroup("Money", "Editor", {"x"}); }, "Money"},
        {"TargetedKeyValue", [] { return OndravexLocalizer::LocalizeTo("Fuel", "id"); },
         "Bahan Bakar"},
        {"TargetedKeyGroupValue",
         [] { return OndravexLocalizer::LocalizeGroupTo("Money", "Editor", "id"); }, "Uang"},
        {"TargetedKeyValueParam", [] { return OndravexLocalizer::LocalizeTo("Fuel", "id", {"x"}); },
         "Bahan Bakar"},
        {"TargetedKeyGroupValueParam",
         [] { return OndravexLocalizer::LocalizeGroupTo("Nowhere", "Editor", "id", {"x"}); },
         Miss("Nowhere")},
        {"GetLocalizedText", [&] { return DialogueManager::GetLocalizedText(conversation, 12, 1); },
         Miss("Intro.12.T1")},
        {"GetLocalizedChoice",
         [&] { return DialogueManager::GetLocalizedChoice(conversation, 12, 0); },
         Miss("Intro.12.C0")},
        {"GetLocalizedActor",
         [&] { return DialogueManager::GetLocalizedActor(conversation, "CAPTAIN"); },
         Miss("Actor_captain.0.A0")},
        {"GetLocalizedQuestTitle", [&] { return QuestManager::GetLocalizedQuestTitle(quest); },
         Miss("Q_Fish_T")},
        {"GetLocalizedQuestDescription",
         [&] { return QuestManager::GetLocalizedQuestDescription(quest); }, Miss("Q_Fish_D")},
        {"GetLocalizedItemName", [&] { return DialogueManager::GetLocalizedItemName(item); },
         "Message in a Bottle"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.hook;
}

TEST_F(LocalizationHandlerTest, ParametersFillTheFoundTextOnly) {
    // A found text is formatted; a missing one is the miss text as it is.
    EXPECT_EQ(OndravexLocalizer::Localize("Missing_{0}", {"x"}), Miss("Missing_{0}"));
}

TEST_F(LocalizationHandlerTest, ATargetedLookUpLeavesTheSelectedLocaleAlone) {
    int changes = 0;
    engine::Localization::SelectedLocaleChanged().AddListener(
        [&](const engine::Locale&) { ++changes; });
    EXPECT_EQ(OndravexLocalizer::LocalizeGroupTo("Money", "Editor", "id"), "Uang");
    EXPECT_EQ(engine::Localization::SelectedLocale().id, "en");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(OndravexLocalizer::LocalizeGroup("Money", "Editor"), "Money");
}

TEST_F(LocalizationHandlerTest, TheOpeningCutscenePlaysInTheSavedLanguage) {
    struct Case {
        std::string locale;
        bool english;
    };
    for (const Case& c :
         std::vector<Case>{{"en", true}, {"en-US", true}, {"id", false}, {"fr", false}}) {
        SettingsData settings;
        settings.SelectedLocale = c.locale;
        Instance::Set(settings);
        engine::TimelineAsset english;
        engine::TimelineAsset indonesian;
        engine::GameObject& go = engine::GameObject::Create("cutscene");
        go.SetActive(false);
        auto& director = go.AddComponent<engine::PlayableDirector>();
        auto& localizer = go.AddComponent<FirstCutsceneLocalizer>();
        localizer.EnglishCutscene = &english;
        localizer.IndonesianCutscene = &indonesian;
        go.SetActive(true);
        EXPECT_TRUE(director.isPlaying()) << c.locale;
        EXPECT_EQ(director.playableAsset.Get(), c.english ? &english : &indonesian) << c.locale;
    }
}

}  // namespace
