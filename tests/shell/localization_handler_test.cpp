/*
 * Exercises the text hooks put in place by LocalizationHandler::HandleLocalization, against the
 * content's own tables. The fixture loads the tables, installs the hooks and names one
 * conversation, one quest and one item. The tests then call the hooks through the static members
 * of the localizer, the dialogue manager and the quest manager and compare whole texts in English
 * and Indonesian. The selected locale is static state that the untargeted look-ups read, so a test
 * that switches it changes what they answer. The last test stands apart and checks which timeline
 * the opening cutscene plays for a saved language.
 */
#include "shell/localization_handler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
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
    // The tables are loaded before the hooks go in, and the names given here become parts of the
    // look-up keys. A test that needs a miss uses a record with a different name instead of
    // changing these.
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

// Builds the exact text a hook gives for an absent key, so a test also proves which full key was
// looked up: Miss("Intro.12.T7") fails if the hook built any other key.
std::string Miss(const std::string& key) {
    return "Translation Not Found : " + key;
}

// The runner and the quest manager keep their own text for a hook that answers
// none; the game's hooks always answer, with the miss text at worst.
static_assert(std::is_same_v<DialogueManager::TextLookup::result_type, std::optional<std::string>>);
static_assert(
    std::is_same_v<DialogueManager::ActorLookup::result_type, std::optional<std::string>>);
static_assert(std::is_same_v<decltype(QuestManager::GetLocalizedQuestTitle)::result_type,
                             std::optional<std::string>>);
static_assert(std::is_same_v<decltype(QuestManager::GetLocalizedQuestDescription)::result_type,
                             std::optional<std::string>>);

// Each dialogue and quest key is held by its own table only, so a hook that
// read another table would miss.
TEST_F(LocalizationHandlerTest, EveryHookReadsItsTableWithItsKeyShape) {
    // The call is held as a function and run inside the loop, under the trace of its hook name, so
    // a failure is reported with the row it belongs to.
    struct Case {
        const char* hook;
        std::function<std::optional<std::string>()> call;
        std::string expected;
    };
    // Has the same entry numbers but a different name. Text and choice keys begin with the
    // conversation's name, so this one misses; actor keys do not, so it still finds the captain.
    Ondravex::Dialogue::Conversation other;
    other.name = "Harbour";
    Ondravex::Quest::Quest unknown;
    unknown.Key = "Q_Nowhere";
    // The miss rows spell out the key shapes. Entry 12 with text index 7 becomes "Intro.12.T7",
    // choice 0 of the other conversation becomes "Harbour.12.C0", and a quest title adds "_T" to
    // the quest's key. The rows with parameters pass one to a text without a placeholder, which
    // must come back unchanged.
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
         "Grab that rod and try your luck off the pier."},
        {"GetLocalizedText miss",
         [&] { return DialogueManager::GetLocalizedText(conversation, 12, 7); },
         Miss("Intro.12.T7")},
        {"GetLocalizedChoice",
         [&] { return DialogueManager::GetLocalizedChoice(conversation, 12, 0); },
         "Show me how it's done."},
        {"GetLocalizedChoice of another conversation",
         [&] { return DialogueManager::GetLocalizedChoice(other, 12, 0); }, Miss("Harbour.12.C0")},
        {"GetLocalizedActor",
         [&] { return DialogueManager::GetLocalizedActor(conversation, "CAPTAIN"); }, "Captain"},
        {"GetLocalizedActor in lower case, another conversation",
         [&] { return DialogueManager::GetLocalizedActor(other, "captain"); }, "Captain"},
        {"GetLocalizedQuestTitle", [&] { return QuestManager::GetLocalizedQuestTitle(quest); },
         "First Catch"},
        {"GetLocalizedQuestDescription",
         [&] { return QuestManager::GetLocalizedQuestDescription(quest); },
         "Cast your line off the pier and catch a fish."},
        {"GetLocalizedQuestTitle miss",
         [&] { return QuestManager::GetLocalizedQuestTitle(unknown); }, Miss("Q_Nowhere_T")},
        {"GetLocalizedItemName", [&] { return DialogueManager::GetLocalizedItemName(item); },
         "Message in a Bottle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        // The expected text is wrapped in an optional, so a hook that answers none fails the
        // comparison instead of being read as an empty text.
        EXPECT_EQ(c.call(), std::optional<std::string>(c.expected));
    }
}

TEST_F(LocalizationHandlerTest, DialogueAndQuestTextsFollowTheSelectedLanguage) {
    // Asserted, because if the switch failed every comparison below would fail for the wrong
    // reason. The hooks were installed before the switch, so they must read the locale at each
    // call and not keep the one from setup.
    ASSERT_TRUE(engine::Localization::SetSelectedLocale("id"));
    EXPECT_EQ(DialogueManager::GetLocalizedText(conversation, 12, 0),
              "Ahoi! Kamu pasti awak baru itu.");
    EXPECT_EQ(DialogueManager::GetLocalizedChoice(conversation, 12, 1),
              "Aku sudah biasa memegang joran.");
    // With "CAPTAIN" and "captain" in the table above, this is a third spelling of the same actor,
    // and it finds the same entry.
    EXPECT_EQ(DialogueManager::GetLocalizedActor(conversation, "Captain"), "Kapten");
    EXPECT_EQ(QuestManager::GetLocalizedQuestTitle(quest), "Tangkapan Pertama");
    EXPECT_EQ(QuestManager::GetLocalizedQuestDescription(quest),
              "Lempar kailmu dari dermaga dan tangkap seekor ikan.");
}

TEST_F(LocalizationHandlerTest, ParametersFillTheFoundTextOnly) {
    // A found text is formatted; a missing one is the miss text as it is.
    EXPECT_EQ(OndravexLocalizer::Localize("Missing_{0}", {"x"}), Miss("Missing_{0}"));
}

TEST_F(LocalizationHandlerTest, ATargetedLookUpLeavesTheSelectedLocaleAlone) {
    int changes = 0;
    // Added after the fixture has loaded the locales, so it counts changes made by this test
    // alone. It would catch a look-up that switched to the target language and back, which the
    // final locale alone would not show.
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
    // "en-US" counts as English although it is not the plain "en", while "fr", which is neither of
    // the two languages, gets the Indonesian timeline.
    for (const Case& c :
         std::vector<Case>{{"en", true}, {"en-US", true}, {"id", false}, {"fr", false}}) {
        SettingsData settings;
        settings.SelectedLocale = c.locale;
        // The saved settings must be in place before the object wakes below, since that is when
        // the localizer chooses.
        Instance::Set(settings);
        engine::TimelineAsset english;
        engine::TimelineAsset indonesian;
        engine::GameObject& go = engine::GameObject::Create("cutscene");
        // The object stays inactive while its components are added and its timelines set, so the
        // localizer does not wake with empty fields. Switching it on at the end starts the choice
        // and the playback.
        go.SetActive(false);
        auto& director = go.AddComponent<engine::PlayableDirector>();
        auto& localizer = go.AddComponent<FirstCutsceneLocalizer>();
        localizer.EnglishCutscene = &english;
        localizer.IndonesianCutscene = &indonesian;
        go.SetActive(true);
        EXPECT_TRUE(director.isPlaying()) << c.locale;
        // The two timelines are empty and differ by address alone, so the comparison is of
        // pointers.
        EXPECT_EQ(director.playableAsset.Get(), c.english ? &english : &indonesian) << c.locale;
    }
}

}  // namespace
