/*
 * Tests the settings menu from creation to cloud save: what it applies on waking, how its setters
 * change the live records, when those are saved, and the prompts for signing in, signing out and
 * saving. The fixture puts a scripted data provider under GameData, so tests can read what was
 * stored, delay answers or make a save fail. Settings and User give the live records, while Stored
 * gives what reached the provider. Most tests prepare the records, build a menu with
 * MakeSettingsMenu, call it directly and compare the two sides.
 */
#include "shell/settings_menu.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/scripted_provider.hpp"
#include "../ui/ui_test.hpp"
#include "core/game_data.hpp"
#include "core/session_message.hpp"
#include "engine/app/application.hpp"
#include "engine/assets/assets.hpp"
#include "engine/localization/localization.hpp"
#include "engine/object/destroy.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "player/ui_virtual_joystick.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/google_play_game_data_provider.hpp"
#include "shell/graphic_settings.hpp"
#include "shell/localization_handler.hpp"
#include "shell/settings_data.hpp"
#include "shell/user_data.hpp"
#include "ui/alert/alert.hpp"
#include "ui/alert/single_alert.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_menu.hpp"

namespace shell_test {
namespace {

using engine::LogLevel;
using Gorlanveil::UserData;
using Ondravex::Data::GameData;
using Ondravex::PlayerController::UI::UIVirtualJoystick;
using Ondravex::UI::Popup::Popup;
using Ondravex::UI::Popup::PopupMenu;

const engine::Color kInactive(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color kActive(0.0f, 1.0f, 0.0f, 1.0f);
// Each level's bias differs from the engine's default, so an applied level shows.
const std::vector<float> kBiases = {0.25f, 0.5f, 2.0f};

// The game's UI root, the records over a scripted back end, the content's
// languages and a menu whose every control is set.
class SettingsMenuTest : public ui_testing::UiTest {
protected:
    SettingsMenuTest() {
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        LocalizationHandler::HandleLocalization();
        // The scripted provider is set before the new instance is made, so the records never work
        // with another back end. The fixture keeps its own handle to it for the tests.
        GameData::DataProvider() = provider;
        GameData::GetNewInstance(true);
        auto levels = std::make_unique<GraphicSettings>("Test Graphic Settings");
        for (float bias : kBiases) levels->Levels.push_back({.LODBias = bias});
        // The asset store takes ownership of the levels. The fixture keeps a plain pointer and
        // hands it to each menu it makes.
        graphics = engine::Assets::Add(std::move(levels));
        root = &MakeGameRoot();
    }

    static SettingsData& Settings() { return GameData::Get<SettingsData>(); }
    static UserData& User() { return GameData::Get<UserData>(); }
    // Gives the raw text saved under a key, or an empty string if nothing was saved there, so a
    // test can tell a saved record from a changed one.
    std::string Stored(const std::string& key) const {
        const auto found = provider->stored.find(key);
        return found == provider->stored.end() ? std::string() : found->second;
    }
    // Reads saved text into a separate record, which lets a test check one field without depending
    // on the full text and leaves the live settings alone.
    static std::unique_ptr<SettingsData> StoredSettings(const std::string& text) {
        auto read = std::make_unique<SettingsData>();
        read->FromJson(text);
        return read;
    }

    // Builds a menu with every control on its own child object. The object is inactive until all
    // fields are set, because waking it runs the creation step, which already needs the joystick,
    // the quality levels and the sync flag.
    SettingsMenu& MakeSettingsMenu(bool syncOnCreate = true) {
        engine::GameObject& object = engine::GameObject::CreateUI("Settings", &root->gameObject());
        object.SetActive(false);
        auto& menu = object.AddComponent<SettingsMenu>();
        menu.SyncDataOnCreate = syncOnCreate;
        menu.GraphicSettings = graphics;
        menu.InactiveQualityColor = kInactive;
        menu.ActiveQualityColor = kActive;
        auto child = [&object](const char* name) -> engine::GameObject& {
            return engine::GameObject::CreateUI(name, &object);
        };
        menu.Menu = &child("Panel");
        // Starts hidden, so a test that finds it active knows that Open showed it.
        menu.Menu->SetActive(false);
        menu.LookJoystick = &child("Look").AddComponent<UIVirtualJoystick>();
        menu.LookSlider = &child("Slider").AddComponent<engine::Slider>();
        // The tests use sensitivities of up to 7, so the slider's range has to reach past them for
        // it to hold such a value.
        menu.LookSlider->SetMaxValue(10);
        menu.UserNameInput = &child("Name").AddComponent<engine::InputField>();
        menu.LanguageDropdown = &child("Language").AddComponent<engine::Dropdown>();
        // The order matters, since the menu works by option index: 0 stands for "en" and 1 for
        // "id".
        const std::vector<std::string> languages = {"English", "Bahasa Indonesia"};
        menu.LanguageDropdown->AddOptions(languages);
        menu.SignInGooglePlayButton = &child("SignIn").AddComponent<engine::Button>();
        menu.SaveGooglePlayGamesButton = &child("Save").AddComponent<engine::Button>();
        menu.LowQualityBtn = &child("Low").AddComponent<engine::Image>();
        menu.MediumQualityBtn = &child("Medium").AddComponent<engine::Image>();
        menu.HighQualityBtn = &child("High").AddComponent<engine::Image>();
        object.SetActive(true);
        return menu;
    }

    // Listed from low to high, so the position of a colour is also the index of its quality level.
    static std::vector<engine::Color> Tints(const SettingsMenu& menu) {
        return {menu.LowQualityBtn->color, menu.MediumQualityBtn->color,
                menu.HighQualityBtn->color};
    }
    // Reads the text of the current alert, or gives an empty string when no presenter of this kind
    // is there, so that a missing toast fails a comparison instead of crashing.
    static std::string Toast() {
        auto* presenter = dynamic_cast<Ondravex::UI::Alert::Controller::SingleAlert*>(
            Ondravex::UI::Alert::Alert::singleton.Get());
        return presenter == nullptr ? std::string() : presenter->Text->text;
    }
    static std::string ButtonLabel(const PopupMenu& popup, std::size_t index) {
        return popup.Buttons[index]->GetComponentInChildren<engine::Text>()->text;
    }
    // Matches level and whole message and returns a count, so tests can ask for exactly one entry
    // and notice a message logged twice.
    int Logged(LogLevel level, const std::string& message) const {
        int count = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == level && entry.message == message) ++count;
        return count;
    }

    std::shared_ptr<core_test::ScriptedProvider> provider =
        std::make_shared<core_test::ScriptedProvider>();
    GraphicSettings* graphics = nullptr;
    Ondravex::UI::MenuManager* root = nullptr;
};

// The records are changed before the menu is made, since creation is what applies them. The last
// check shows that creation also saves the quality level.
TEST_F(SettingsMenuTest, CreationAppliesTheSavedSettings) {
    Settings().CameraSensitivity = 3.5f;
    Settings().SelectedLocale = "id";
    Settings().CurrentQuality = 1;
    SettingsMenu& menu = MakeSettingsMenu();

    EXPECT_FLOAT_EQ(menu.LookJoystick->sensitivity, 3.5f);
    EXPECT_EQ(engine::Localization::SelectedLocale().id, "id");
    EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias, kBiases[1]);
    EXPECT_EQ(StoredSettings(Stored("GameSettings1.0"))->CurrentQuality, 1);
}

TEST_F(SettingsMenuTest, AnUnknownSavedLocaleReadsEnglishAndStaysInTheRecord) {
    Settings().SelectedLocale = "fr";
    // Selects Indonesian first, so that ending up with English proves that the menu made the
    // change. The record keeps "fr" even though the menu could not use it.
    engine::Localization::SetSelectedLocale("id");
    MakeSettingsMenu();

    EXPECT_EQ(engine::Localization::SelectedLocale().id, "en");
    EXPECT_EQ(Settings().SelectedLocale, "fr");
}

// With the sync turned off, creation leaves the joystick at 1, the engine at its default bias and
// the provider empty. Opening the menu then applies the sensitivity.
TEST_F(SettingsMenuTest, WithoutSyncOnCreateTheMenuTouchesNothingUntilOpened) {
    Settings().CameraSensitivity = 4.0f;
    Settings().CurrentQuality = 2;
    SettingsMenu& menu = MakeSettingsMenu(false);

    EXPECT_FLOAT_EQ(menu.LookJoystick->sensitivity, 1.0f);
    EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias, engine::QualitySettings::kDefaultLodBias);
    EXPECT_TRUE(provider->stored.empty());

    menu.Open();
    EXPECT_FLOAT_EQ(menu.LookJoystick->sensitivity, 4.0f);
}

TEST_F(SettingsMenuTest, ASavedLevelIsClampedToTheAvailableLevels) {
    struct Case {
        int saved;
        int applied;
    };
    // With three levels the last index is 2, so a saved -1 becomes 0 and a saved 3 becomes 2. The
    // corrected value goes into the live record as well as the stored one.
    const int last = static_cast<int>(kBiases.size()) - 1;
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{last, last}, Case{last + 1, last}}) {
        SCOPED_TRACE(c.saved);
        Settings().CurrentQuality = c.saved;
        SettingsMenu& menu = MakeSettingsMenu();
        EXPECT_EQ(Settings().CurrentQuality, c.applied);
        EXPECT_EQ(StoredSettings(Stored("GameSettings1.0"))->CurrentQuality, c.applied);
        EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias,
                        kBiases[static_cast<std::size_t>(c.applied)]);
        // Removes the menu before the next round creates another, so one menu exists at a time.
        engine::DestroyImmediate(&menu.gameObject());
    }
}

TEST_F(SettingsMenuTest, SetQualityStoresAppliesAndTintsTheChosenLevel) {
    struct Case {
        int index;
        int level;
    };
    SettingsMenu& menu = MakeSettingsMenu();
    // An index of 5 is past the last level and selects level 2. The stored value, the applied bias
    // and the tint all follow the corrected level and not the index passed in.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.index);
        menu.SetQuality(c.index);
        EXPECT_EQ(StoredSettings(Stored("GameSettings1.0"))->CurrentQuality, c.level);
        EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias,
                        kBiases[static_cast<std::size_t>(c.level)]);
        std::vector<engine::Color> expected(3, kInactive);
        expected[static_cast<std::size_t>(c.level)] = kActive;
        EXPECT_EQ(Tints(menu), expected);
    }
}

TEST_F(SettingsMenuTest, SetLanguageSelectsTheLocaleAndSavesIt) {
    struct Case {
        int idx;
        const char* locale;
    };
    SettingsMenu& menu = MakeSettingsMenu();
    // The rows alternate between the languages, so each call has to make a change. An index of 7,
    // past the two options, selects the last one.
    for (const Case& c : {Case{1, "id"}, Case{0, "en"}, Case{7, "id"}}) {
        SCOPED_TRACE(c.idx);
        menu.SetLanguage(c.idx);
        EXPECT_EQ(engine::Localization::SelectedLocale().id, c.locale);
        EXPECT_EQ(StoredSettings(Stored("GameSettings1.0"))->SelectedLocale, c.locale);
    }
}

TEST_F(SettingsMenuTest, SensitivityAndNameReachTheJoystickAndAreSavedOnClose) {
    SettingsMenu& menu = MakeSettingsMenu();
    menu.Open();
    // Drops whatever creation and opening saved, so the checks below see nothing but the effect of
    // the setters and of Close.
    provider->stored.clear();

    menu.SetLookSensitivity(6.5f);
    menu.SetUserName("Mira");
    EXPECT_FLOAT_EQ(menu.LookJoystick->sensitivity, 6.5f);
    EXPECT_EQ(Settings().CameraSensitivity, 6.5f);
    EXPECT_EQ(User().UserName, "Mira");
    // The setters change the live records and the joystick at once but save nothing. Dragging a
    // slider would otherwise write a record at every step.
    EXPECT_TRUE(provider->stored.empty());

    menu.Close();
    EXPECT_FLOAT_EQ(StoredSettings(Stored("GameSettings1.0"))->CameraSensitivity, 6.5f);
    EXPECT_EQ(Stored("User1.0"), R"({"UserName":"Mira"})");
    EXPECT_FALSE(menu.Active);
    EXPECT_FALSE(menu.Menu->activeSelf());
}

TEST_F(SettingsMenuTest, OpenFillsTheControlsAndShowsTheMenu) {
    Settings().CameraSensitivity = 2.5f;
    Settings().SelectedLocale = "id";
    Settings().CurrentQuality = 2;
    User().UserName = "Tamsin";
    SettingsMenu& menu = MakeSettingsMenu();
    int sliderEvents = 0;
    // Counts value events to show that Open fills the slider without raising one. A raised event
    // would look like a change made by the player.
    menu.LookSlider->onValueChanged.AddListener([&sliderEvents](float) { ++sliderEvents; });
    bool heardShown = false;
    root->OnMenuShowedCallback.AddListener([&heardShown](bool) { heardShown = true; });

    menu.Open();
    EXPECT_FLOAT_EQ(menu.LookSlider->value(), 2.5f);
    EXPECT_EQ(sliderEvents, 0);
    EXPECT_EQ(menu.UserNameInput->text(), "Tamsin");
    EXPECT_EQ(menu.LanguageDropdown->value(), 1);
    EXPECT_EQ(Tints(menu), (std::vector<engine::Color>{kInactive, kInactive, kActive}));
    EXPECT_TRUE(menu.Active);
    EXPECT_TRUE(menu.IsShowing());
    EXPECT_TRUE(heardShown);
    EXPECT_TRUE(menu.Menu->activeSelf());
}

TEST_F(SettingsMenuTest, CloudButtonsFollowThePlatformAndTheConnection) {
    struct Case {
        engine::RuntimePlatform platform;
        // No value means that the provider is not the Google Play one, so there is no connection
        // state to read.
        std::optional<bool> connected;
        bool signIn;
        bool save;
    };
    using engine::RuntimePlatform;
    // On desktop and in the editor both buttons are off whatever the connection. On a phone one of
    // the two is usable: sign-in while disconnected, save while connected.
    const Case cases[] = {
        {RuntimePlatform::Desktop, true, false, false},
        {RuntimePlatform::Editor, false, false, false},
        {RuntimePlatform::Android, false, true, false},
        {RuntimePlatform::IPhone, true, false, true},
        // Another back end: the buttons are left as they were (usable).
        {RuntimePlatform::Android, std::nullopt, true, true},
    };
    SettingsMenu& menu = MakeSettingsMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.platform));
        engine::Application::SetPlatform(c.platform);
        if (c.connected) {
            auto cloud = GooglePlayGameDataProvider::Create();
            cloud->ConnectedToGooglePlay = *c.connected;
            GameData::DataProvider() = cloud;
        } else {
            GameData::DataProvider() = provider;
        }
        // Both buttons are switched on before each opening, so one found off was turned off by
        // Open, and the last row can show that they were not touched.
        menu.SignInGooglePlayButton->SetInteractable(true);
        menu.SaveGooglePlayGamesButton->SetInteractable(true);
        menu.Open();
        EXPECT_EQ(menu.SignInGooglePlayButton->interactable(), c.signIn);
        EXPECT_EQ(menu.SaveGooglePlayGamesButton->interactable(), c.save);
    }
}

// One row for signing in and one for signing out. The flag is the session message that has to be
// set before the splash scene loads.
struct RedirectCase {
    bool signIn;
    const char* title;
    const char* confirm;
    const char* flag;
};

// Each case in a fresh engine: the splash it loads starts the game over.
class SettingsRedirectTest : public SettingsMenuTest,
                             public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(SettingsRedirectTest, SignInAndOutSetTheirFlagSaveSettingsAndNameThenLoadTheSplash) {
    const RedirectCase& c = GetParam();
    SettingsMenu& menu = MakeSettingsMenu();
    menu.Open();
    // Cleared after opening, so the records found at the end were saved by the redirect. The
    // sensitivity and name set next are unsaved changes that would be lost if it did not save.
    provider->stored.clear();
    menu.SetLookSensitivity(7.0f);
    menu.SetUserName("Oren");

    c.signIn ? menu.TrySignIn() : menu.TrySignOut();
    PopupMenu* prompt = Popup::LastPopup();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Key, "TextButton_Medium");
    EXPECT_EQ(prompt->TitleText->text, c.title);
    EXPECT_EQ(ButtonLabel(*prompt, 0), c.confirm);
    // Confirming the first prompt only brings up a second one about the restart. The flag and the
    // scene load must wait until that is confirmed too, which the checks in between establish.
    prompt->Buttons[0]->Press();

    PopupMenu* redirect = Popup::LastPopup();
    ASSERT_NE(redirect, nullptr);
    ASSERT_NE(redirect, prompt);
    EXPECT_EQ(redirect->TitleText->text, "Restart Required");
    EXPECT_FALSE(SessionMessage::Has(c.flag));
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    redirect->Buttons[0]->Press();

    ASSERT_TRUE(SessionMessage::Has(c.flag));
    EXPECT_TRUE(SessionMessage::Get<bool>(c.flag));
    EXPECT_FLOAT_EQ(StoredSettings(Stored("GameSettings1.0"))->CameraSensitivity, 7.0f);
    EXPECT_EQ(Stored("User1.0"), R"({"UserName":"Oren"})");
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());

    // The load is only pending after the press. The next frame carries it out.
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SettingsMenu::kSplashScene);
}

INSTANTIATE_TEST_SUITE_P(SignInOut, SettingsRedirectTest,
                         ::testing::Values(RedirectCase{true, "Sign In to Google Play", "Sign In",
                                                        SettingsMenu::kSignInFlag},
                                           RedirectCase{false, "Sign Out of Google Play",
                                                        "Sign Out", SettingsMenu::kSignOutFlag}));

TEST_F(SettingsMenuTest, CancellingASignInPromptChangesNothing) {
    SettingsMenu& menu = MakeSettingsMenu();
    menu.TrySignIn();
    PopupMenu* prompt = Popup::LastPopup();
    ASSERT_NE(prompt, nullptr);
    // The second button cancels. The second that follows gives a delayed effect time to show
    // before the checks.
    prompt->Buttons[1]->Press();
    RunFor(1.0f);

    EXPECT_FALSE(SessionMessage::Has(SettingsMenu::kSignInFlag));
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

TEST_F(SettingsMenuTest, ManualSaveAnimatesItsDotsOnceASecond) {
    SettingsMenu& menu = MakeSettingsMenu();
    // Holds back the provider's answers, so the save stays in progress and the popup keeps
    // animating for as long as the test runs.
    provider->answerLater = true;
    menu.SaveGooglePlayGameData();
    PopupMenu* popup = Popup::LastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Key, "TextButton_Small");
    EXPECT_EQ(popup->TitleText->text, "Saving");

    std::vector<std::string> shown{popup->Texts[0]->text};
    // Sampled half-way between the steps.
    RunFor(0.5f);
    EXPECT_EQ(popup->Texts[0]->text, shown.front());
    // Samples at 1.5, 2.5, 3.5 and 4.5 seconds, each in the middle of a step and so clear of frame
    // rounding. The dots go from one to two, three, none and back to one, a cycle of four steps.
    for (int second = 0; second < 4; ++second) {
        RunFor(1.0f);
        shown.push_back(popup->Texts[0]->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Saving your data.", "Saving your data..",
                                               "Saving your data...", "Saving your data",
                                               "Saving your data."}));
    // Lets the held save finish before the test ends.
    provider->AnswerAll();
}

TEST_F(SettingsMenuTest, ManualSaveTellsThePlayerWhetherEveryRecordWasSaved) {
    struct Case {
        const char* failing;
        const char* message;
    };
    // One failing record is enough for the second message, even if the others are saved.
    const Case cases[] = {
        {nullptr, "All your data was saved."},
        {"Ship1.0", "Some of your data could not be saved. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        provider->failingSaves.clear();
        if (c.failing != nullptr) provider->failingSaves.insert(c.failing);
        provider->answerLater = true;
        SettingsMenu& menu = MakeSettingsMenu();
        menu.SaveGooglePlayGameData();
        PopupMenu* popup = Popup::LastPopup();
        ASSERT_NE(popup, nullptr);
        const std::string label = popup->Texts[0]->text;

        provider->AnswerAll();
        // The completion entry is logged once as information in both rows. A failed record changes
        // what the player is told but not this entry.
        EXPECT_EQ(Logged(LogLevel::Info, SettingsMenu::kSaveCompletedLog), 1);
        EXPECT_EQ(Logged(LogLevel::Error, SettingsMenu::kSaveCompletedLog), 0);
        // Longer than one step of the dots, so an animation still running would have changed the
        // label compared below.
        RunFor(1.5f);
        EXPECT_EQ(Toast(), c.message);
        EXPECT_FALSE(popup->gameObject().activeSelf());
        // The animation stopped with the save.
        EXPECT_EQ(popup->Texts[0]->text, label);
        // The next round needs a fresh menu and an empty log, or the count of one would include
        // this round's entry. The six seconds give this round's toast time to pass.
        engine::DestroyImmediate(&menu.gameObject());
        log.Clear();
        RunFor(6.0f);
    }
}

TEST_F(SettingsMenuTest, CancelStopsTheAnimationWhileTheSaveGoesOn) {
    SettingsMenu& menu = MakeSettingsMenu();
    provider->answerLater = true;
    menu.SaveGooglePlayGameData();
    PopupMenu* popup = Popup::LastPopup();
    ASSERT_NE(popup, nullptr);
    popup->Buttons[0]->Press();
    // Read after the press and compared two seconds later, which would be two steps of the
    // animation. Cancelling closes the wait and not the save: the record still arrives and
    // completion is still logged once.
    const std::string label = popup->Texts[0]->text;
    RunFor(2.0f);
    EXPECT_EQ(popup->Texts[0]->text, label);

    provider->AnswerAll();
    EXPECT_FALSE(Stored("User1.0").empty());
    EXPECT_EQ(Logged(LogLevel::Info, SettingsMenu::kSaveCompletedLog), 1);
}

TEST_F(SettingsMenuTest, ASaveAnsweringAfterTheMenuIsGoneDoesNothing) {
    SettingsMenu& menu = MakeSettingsMenu();
    provider->answerLater = true;
    menu.SaveGooglePlayGameData();
    // Destroys the menu while its save is unanswered. The answers that come later must not reach
    // it, so no completion is logged, yet the provider has stored the records.
    engine::DestroyImmediate(&menu.gameObject());
    RunFrames(1);
    provider->AnswerAll();
    RunFor(2.0f);
    EXPECT_EQ(Logged(LogLevel::Info, SettingsMenu::kSaveCompletedLog), 0);
    EXPECT_FALSE(Stored("User1.0").empty());
}

TEST_F(SettingsMenuTest, ThePrefabsControlsAreWiredToTheMenu) {
    // Uses the prefab and not MakeSettingsMenu, so the calls from control to menu are those wired
    // up by the prefab itself. From here on the test works the controls and never calls a setter.
    SettingsMenu* made = Gorlanveil::UIPrefabs::CreateSettingsMenu(*root);
    ASSERT_NE(made, nullptr);
    SettingsMenu& menu = *made;
    // Asserted as a group, because the steps below follow these references.
    ASSERT_TRUE(menu.LookSlider && menu.UserNameInput && menu.LanguageDropdown &&
                menu.SignInGooglePlayButton && menu.SaveGooglePlayGamesButton && menu.Menu &&
                menu.GraphicSettings && menu.LowQualityBtn && menu.MediumQualityBtn &&
                menu.HighQualityBtn);
    EXPECT_EQ(menu.GraphicSettings->Levels.size(), 3u);
    EXPECT_FALSE(menu.Menu->activeSelf());

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto cloud = GooglePlayGameDataProvider::Create();
    // Open reads the provider to decide whether the sign-in button is usable, so the cloud one is
    // needed just for that call. The scripted one is put back before the controls change and save
    // anything.
    GameData::DataProvider() = cloud;
    menu.Open();
    GameData::DataProvider() = provider;
    EXPECT_TRUE(menu.Menu->activeSelf());
    menu.LookSlider->SetValue(3.0f);
    EXPECT_FLOAT_EQ(Settings().CameraSensitivity, 3.0f);
    // The text is entered within an edit that is begun and ended, as a player would do it, and the
    // record is checked after the end.
    menu.UserNameInput->ActivateInputField();
    menu.UserNameInput->SetText("Ysolde");
    menu.UserNameInput->DeactivateInputField();
    EXPECT_EQ(User().UserName, "Ysolde");
    // Switches the game to Indonesian, which is why the sign-in prompt at the end of the test has
    // an Indonesian title.
    menu.LanguageDropdown->SetValue(1);
    EXPECT_EQ(Settings().SelectedLocale, "id");
    // The menu refers to the quality controls as images for tinting. The button that takes the
    // press sits on the same object.
    menu.HighQualityBtn->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Settings().CurrentQuality, 2);
    EXPECT_FLOAT_EQ(engine::QualitySettings::lodBias, menu.GraphicSettings->Levels[2].LODBias);
    menu.MediumQualityBtn->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Settings().CurrentQuality, 1);

    menu.SignInGooglePlayButton->Press();
    ASSERT_NE(Popup::LastPopup(), nullptr);
    EXPECT_EQ(Popup::LastPopup()->TitleText->text, "Masuk ke Google Play");
}

}  // namespace
}  // namespace shell_test
