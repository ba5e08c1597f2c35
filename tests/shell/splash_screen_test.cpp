/*
 * Drives the splash screen through whole start-ups against a simulated cloud service and a device
 * store, and checks the status lines, the progress bar, the service's requests, the saved records
 * and the scene that follows. A test seeds the stores with Prepare, starts the game with Boot and
 * steps frames with Play, which acts as the player and fills the vectors the assertions read.
 * Prepare restarts the service, so extra records and session flags go in after it and before Boot.
 * One fixture object serves a whole table of cases, so what Play gathers has to be cleared between
 * them where it is compared.
 */
#include "shell/splash_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cloud_journal.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/money_data.hpp"
#include "core/ondravex_localizer.hpp"
#include "core/session_message.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/object/find.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "shell/settings_menu.hpp"
#include "ui/menu_manager.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_menu.hpp"

namespace shell_test {
namespace {

using engine::CloudOperation;
using engine::LogLevel;
using engine::RuntimePlatform;
using Ondravex::Data::GameData;
using Ondravex::UI::Popup::Popup;
using Ondravex::UI::Popup::PopupMenu;
using std::chrono::hours;

const std::string kCloud = "Google Play Games";
const std::string kMainText = R"({"FirstCutsceneCompleted":true,"FirstOpen":false})";
// The two counts differ so that the money in memory tells which store won: 111 came from the
// device, 222 from the cloud.
const std::string kLocalMoney = R"({"Count":111,"Initialized":true})";
const std::string kCloudMoney = R"({"Count":222,"Initialized":true})";

// The status lines of a whole start-up, as the player sees them frame by frame.
std::string Line(const std::string& key, const std::string& argument = "") {
    // Must match what the localizer replacements in Boot produce: "Splash_Screen_Loading_Data"
    // with "Aquarium" becomes "Splash_Screen_Loading_Data(Aquarium)".
    return argument.empty() ? key : key + "(" + argument + ")";
}

// Fourteen records in the order the splash has to load them. The statuses are compared as a
// sequence, so a change in loading order has to be made here too.
std::vector<std::string> LoadingLines() {
    std::vector<std::string> lines;
    for (const char* name :
         {"Aquarium", "Main", "Market", "Game Settings", "Ship", "Fuel", "Fishing", "Weapon",
          "PlayerLevel", "Pearl", "User", "Storages", "Quest", "Money"})
        lines.push_back(Line("Splash_Screen_Loading_Data", name));
    return lines;
}

// Puts the blocks of expected lines end to end, so that a scenario can be written as a list of
// phases.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> kSignedIn = {Line("Splash_Screen_Connecting_Data", kCloud),
                                            Line("Splash_Screen_Connected_To_Provider", kCloud),
                                            Line("Splash_Screen_Matching_Data", kCloud)};
// The last line names "Local" instead of the cloud service, because the start-up goes on with the
// device's own records.
const std::vector<std::string> kNotSignedIn = {
    Line("Splash_Screen_Connecting_Data", kCloud),
    Line("Splash_Screen_Failed_To_Connect_To_Provider", kCloud),
    Line("Splash_Screen_Loading_Local_Data", "Local")};
// The version check's first line is overwritten in the same frame.
const std::vector<std::string> kLoaded = {"Splash_Screen_All_Data_Loaded",
                                          "Splash_Screen_Version_Is_Valid"};
// Doubles as a marker: the scenario test looks for this line among the expected statuses to decide
// whether the settings menu should have opened.
const std::vector<std::string> kFirstRun = {"Splash_Screen_Customizing_Settings"};
const std::vector<std::string> kEnter = {"Splash_Screen_Loading_Scene"};

// Holds the steps the tests share and what Play has seen. The usual order is Prepare, Boot, Play,
// then the assertions.
class SplashTest : public CloudFixture {
protected:
    // Frame limits translate into game time through this step: at 1/20 per frame, 100 frames cover
    // 5 seconds and the default limit of 2000 covers 100.
    SplashTest() { step = 1.0f / 20.0f; }
    // The content folder is set outside the fixture object, so it is emptied here to keep it from
    // reaching the next test.
    ~SplashTest() override { engine::SetContentFolder({}); }

    // Tests name only the fields that differ from these defaults, which describe an Android device
    // with both stores empty.
    struct Setup {
        RuntimePlatform platform = RuntimePlatform::Android;
        engine::SimulatedCloudSettings cloud{};
        bool local = false;
        bool inCloud = false;
    };

    void Prepare(const Setup& setup) {
        // Comes before the records are put in place, so they land in the restarted stores and not
        // in the ones left by the previous case.
        Restart(setup.cloud);
        engine::Application::SetPlatform(setup.platform);
        engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
        if (setup.local) {
            // The device copy gets one hour and the cloud copy two. When both exist the cloud's is
            // the one played longer, and the start-up is expected to pick its 222 over the local
            // 111.
            PutLocal("Main1.0", kMainText, hours(1));
            PutLocal("Money", kLocalMoney, hours(1));
        }
        if (setup.inCloud) {
            PutCloud("Main1.0", kMainText, hours(2));
            PutCloud("Money", kCloudMoney, hours(2));
        }
    }

    // Boots the game with every text shown as its key and its arguments.
    void Boot() {
        // Calls reads this journal, so it has to start empty here, or requests from before the
        // start-up would be counted with it.
        cloud->journal.clear();
        engine::Runtime::Boot();
        using Ondravex::OndravexLocalizer;
        // These replacements are in place before the test runs its first frame, so Play records
        // keys and not translated text. A test that needs the real string tables calls
        // engine::Runtime::Boot directly.
        OndravexLocalizer::KeyValue = [](const std::string& key) { return key; };
        OndravexLocalizer::KeyGroupValue = [](const std::string& key, const std::string&) {
            return key;
        };
        OndravexLocalizer::KeyValueParam = [](const std::string& key,
                                              const OndravexLocalizer::Args& args) {
            // Arguments are joined by commas, so "a" and "b" give "key(a,b)". An empty list would
            // give "key()", which differs from the bare key that Line returns for an empty
            // argument.
            std::string text = key + "(";
            for (std::size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + args[i];
            return text + ")";
        };
    }

    // Looked up afresh at each call, because loading the splash scene again or retrying puts a new
    // object in place of the old one.
    static SplashScreen* Splash() { return engine::FindObjectOfType<SplashScreen>(); }
    // The scene's settings menu, the one the first run opens.
    static SettingsMenu* Settings() {
        SplashScreen* splash = Splash();
        // The cast yields null for an empty slot as well as for a menu of another type, so callers
        // have one null check to make.
        return splash != nullptr ? dynamic_cast<SettingsMenu*>(splash->SettingsMenu.Get())
                                 : nullptr;
    }

    // Runs until a game scene is entered, or the frames run out, noting each
    // new status line and the bar's target, clicking the popup buttons
    // named in `clicks` in turn, and counting each time the settings menu
    // is shown; the player closes it at once unless `closeSettings` is off.
    void Play(std::vector<std::string> clicks = {}, int frameLimit = 2000) {
        // Remembers which splash the bar values belong to. The reference starts empty, so the
        // first splash found also clears what an earlier call left in them.
        engine::Ref<SplashScreen> sampled;
        for (int frame = 0; frame < frameLimit; ++frame) {
            RunFrames(1);
            // Returning before anything is sampled keeps the recordings free of values from the
            // scene that follows.
            if (engine::SceneManager::GetActiveScene().name() != SplashScreen::kSceneName) return;
            SplashScreen* splash = Splash();
            // Frames in which the splash or its text is not there are skipped, but they still
            // count towards the limit.
            if (splash == nullptr || !splash->LoadingText) continue;
            // The bar of the last run only: a retry starts a new one.
            if (sampled.Get() != splash) {
                sampled = splash;
                // Without this a retry would append a bar that starts over to one that was already
                // part of the way, and the check for sorted values would fail. The statuses are
                // kept, since the retry scenario expects the lines of both runs.
                targets.clear();
                fills.clear();
            }
            const std::string& shown = splash->LoadingText->text;
            // A line that stays for many frames is noted once, while one that returns after a
            // different line is noted again. The repeated sign-in lines of the retry scenario
            // depend on that.
            if (!shown.empty() && (statuses.empty() || statuses.back() != shown))
                statuses.push_back(shown);
            targets.push_back(splash->TargetProgress);
            fills.push_back(splash->LoadingBar->fillAmount());
            // Only the front label is tried, once per frame, and it is dropped only after a button
            // took the click. With "Cancel" second in the list, it waits until the first choice
            // has been clicked, however many frames that takes.
            if (!clicks.empty() && Click(clicks.front())) clicks.erase(clicks.begin());
            SettingsMenu* menu = Settings();
            const bool menuShown = menu != nullptr && menu->IsShowing();
            // Counts the change from hidden to shown, so a menu left open for hundreds of frames
            // still counts as one.
            if (menuShown && !settingsWasShown) ++settingsShown;
            // Stored before the menu is closed below. The next sampled frame finds the menu hidden
            // and sets this back to false, ready for another opening.
            settingsWasShown = menuShown;
            if (menuShown && closeSettings) PressClose(*menu);
        }
    }

    // The player clicks the menu's close button.
    static void PressClose(SettingsMenu& menu) {
        const engine::Transform* close =
            menu.transform().Find(Gorlanveil::UIPrefabs::kSettingsMenuCloseButton);
        // A failed assertion leaves only this function, so the caller carries on with the menu
        // still open.
        ASSERT_NE(close, nullptr);
        // The cast is unchecked and relies on the button having a RectTransform, as UI objects do.
        const auto corners = static_cast<const engine::RectTransform&>(*close).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (0, 0) and
        // (100, 40) give (50, 20).
        engine::EventSystem::Click(
            {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // Clicks the button of that label on the popup shown last, if it can answer.
    static bool Click(const std::string& label) {
        PopupMenu* popup = Popup::LastPopup();
        if (popup == nullptr || !popup->gameObject().activeInHierarchy()) return false;
        for (const auto& slot : popup->Buttons) {
            engine::Button* button = slot.Get();
            if (button == nullptr || !button->gameObject().activeInHierarchy()) continue;
            // The flag extends the search to inactive children; the button itself has already been
            // found active.
            const auto* text = button->GetComponentInChildren<engine::Text>(true);
            // A button without a listener is passed over, because invoking it would do nothing and
            // Play would still drop the label as clicked.
            if (text == nullptr || text->text != label || button->onClick.listenerCount() == 0)
                continue;
            button->onClick.Invoke();
            return true;
        }
        return false;
    }

    // The requests the service received, compact: sign-ins in order, how many
    // listings and opens, and which saved games were read and committed.
    std::string Calls() const {
        // Builds one line such as "sign-in silent; list 1; open 14; commit every record". Parts
        // with nothing to report are left out, so a start-up that sends no request gives an empty
        // string.
        std::string out;
        int lists = 0;
        int opens = 0;
        // A multiset sorts the names and keeps repeats, so the result does not depend on the order
        // of the requests but still shows a record that was read twice.
        std::multiset<std::string> reads;
        std::multiset<std::string> commits;
        for (const std::string& entry : cloud->journal) {
            if (entry.starts_with("sign")) out += entry + "; ";
            if (entry == "list") ++lists;
            if (entry.starts_with("open ")) ++opens;
            // The cut positions are the lengths of the prefixes: 5 for "read " and 7 for "commit
            // ", which leaves the bare name of the saved game.
            if (entry.starts_with("read ")) reads.insert(entry.substr(5));
            if (entry.starts_with("commit ")) commits.insert(entry.substr(7));
        }
        if (lists > 0) out += "list " + std::to_string(lists) + "; ";
        if (opens > 0) out += "open " + std::to_string(opens) + "; ";
        if (!reads.empty()) {
            out += "read";
            for (const auto& key : reads) out += " " + key;
            out += "; ";
        }
        if (!commits.empty()) {
            out += "commit";
            std::multiset<std::string> rest = commits;
            std::vector<std::string> keys;
            // Needs the records to exist, so Calls may meet a commit in the journal only while
            // GameData::Main() is set.
            for (const auto& record : GameData::Main()->GetDatas())
                keys.emplace_back(record->Key());
            const bool every = std::all_of(keys.begin(), keys.end(),
                                           [&](const auto& key) { return commits.contains(key); });
            if (every) {
                out += " every record";
                // Erasing through find removes a single copy, where erasing by key would remove
                // them all. Records committed a second time therefore stay in the rest and are
                // listed after "every record".
                for (const auto& key : keys) rest.erase(rest.find(key));
            }
            for (const auto& key : rest) out += " " + key;
            out += "; ";
        }
        // Each part ends in "; ", so the last two characters are cut off. The check for an empty
        // string keeps the length from wrapping below zero.
        return out.empty() ? out : out.substr(0, out.size() - 2);
    }

    static std::string Money() {
        return std::to_string(GameData::Get<Ondravex::Currency::MoneyData>().Count);
    }

    // Not cleared by Play, so the lines of a retry or of a second call are added to the earlier
    // ones unless the test clears them.
    std::vector<std::string> statuses;
    // Sampled once per frame next to the fills: this is where the bar is heading, the other is
    // what it shows. Play empties both when it meets a new splash.
    std::vector<float> targets;
    std::vector<float> fills;
    // Turned off by the first-run test, which wants to see the start-up wait.
    bool closeSettings = true;
    int settingsShown = 0;
    bool settingsWasShown = false;
};

// One row of the start-up table: the state of the platform and both stores, what the player clicks
// and what fails, then the results expected at the end.
struct Scenario {
    std::string name;
    RuntimePlatform platform;
    // How the service answers a silent sign-in.
    bool signedIn;
    bool local;
    bool inCloud;
    std::vector<std::string> clicks;
    // The kind of operation decides how long it fails: a listing fails once, so that a retry can
    // succeed, and other operations fail until the test switches them back.
    std::set<CloudOperation> failing;
    // The complete sequence over all retries, compared for equality, so an extra line fails the
    // test as much as a missing one.
    std::vector<std::string> statuses;
    // A first run also commits the settings and the user, which closing the
    // settings menu saves.
    std::string calls;
    // "SplashScreen" means that the start-up is expected to stop there. The test then runs fewer
    // frames and does not ask for a full bar.
    std::string scene;
    // Money in memory, in the device's store, in the cloud ("-" for none).
    std::string money;
    std::string localMoney;
    std::string cloudMoney;
};

std::string CountIn(const std::optional<std::string>& text) {
    if (!text) return "-";
    // The searched text is 8 characters long. In {"Count":111,"Initialized":true} it is found at
    // 1, the number starts at 9 and the comma is at 12, so 12 - 1 - 8 = 3 characters give "111".
    // The text has to contain Count with a comma after its value.
    const auto at = text->find("\"Count\":");
    return text->substr(at + 8, text->find(',', at) - at - 8);
}

TEST_F(SplashTest, EveryStartUpPathShowsItsStatusesAndKeepsTheRecords) {
    const std::string dataValid = "Splash_Screen_Data_Match_Valid";
    const std::string noData = "Splash_Screen_No_Data_Found_Both";
    const std::string unreachable = Line("Splash_Screen_Data_Unreachable", kCloud);
    const std::vector<std::string> asked = {Line("Splash_Screen_No_Provider_Data", kCloud)};
    // The request counts follow from the fourteen records. Carrying the device's data over opens
    // 14 saved games, one per record; starting empty opens 17, because the first run commits three
    // of them again. The retried start lists 16 times, one more than the 15 of "neither store",
    // for the listing that failed.
    const Scenario scenarios[] = {
        {"both stores, cloud played longer",
         RuntimePlatform::Android,
         true,
         true,
         true,
         {},
         {},
         Joined({kSignedIn, {dataValid}, LoadingLines(), kLoaded, kEnter}),
         "sign-in silent; list 13; open 2; read Main1.0 Money",
         "Main",
         "222",
         "111",
         "222"},
        {"only this device, carried over",
         RuntimePlatform::Android,
         true,
         true,
         false,
         {"Splash_Screen_Overwrite_Data", "Splash_Screen_Overwrite_Data"},
         {},
         Joined({kSignedIn,
                 asked,
                 {Line("Splash_Screen_Overwriting_Data", kCloud)},
                 LoadingLines(),
                 kLoaded,
                 kEnter}),
         "sign-in silent; list 1; open 14; commit every record",
         "Main",
         "111",
         "111",
         "111"},
        {"only this device, empty data after a cancel",
         RuntimePlatform::IPhone,
         true,
         true,
         false,
         {"Splash_Screen_Use_Empty_Data", "Cancel", "Splash_Screen_Use_Empty_Data", "Confirm"},
         {},
         Joined({kSignedIn,
                 asked,
                 {Line("Splash_Screen_Creating_New_Data", kCloud)},
                 LoadingLines(),
                 kLoaded,
                 kFirstRun,
                 kEnter}),
         "sign-in silent; list 1; open 17; commit every record GameSettings1.0 Main1.0 User1.0",
         "City",
         "0",
         "0",
         "0"},
        {"only the cloud",
         RuntimePlatform::Android,
         true,
         false,
         true,
         {},
         {},
         Joined({kSignedIn, {dataValid}, LoadingLines(), kLoaded, kEnter}),
         "sign-in silent; list 15; open 2; read Main1.0 Money",
         "Main",
         "222",
         "-",
         "222"},
        {"neither store",
         RuntimePlatform::Android,
         true,
         false,
         false,
         {},
         {},
         Joined({kSignedIn, {noData}, LoadingLines(), kLoaded, kFirstRun, kEnter}),
         "sign-in silent; list 15; open 3; commit GameSettings1.0 Main1.0 User1.0",
         "City",
         "0",
         "-",
         "-"},
        {"sign-in fails",
         RuntimePlatform::Android,
         false,
         true,
         true,
         {},
         {},
         Joined({kNotSignedIn, LoadingLines(), kLoaded, kEnter}),
         "sign-in silent",
         "Main",
         "111",
         "111",
         "222"},
        {"desktop",
         RuntimePlatform::Desktop,
         true,
         true,
         true,
         {},
         {},
         Joined({kNotSignedIn, LoadingLines(), kLoaded, kEnter}),
         "",
         "Main",
         "111",
         "111",
         "222"},
        {"the check's listing fails, this device has data",
         RuntimePlatform::Android,
         true,
         true,
         false,
         {},
         {CloudOperation::List},
         Joined({kSignedIn, {dataValid}, LoadingLines(), kLoaded, kEnter}),
         "sign-in silent; list 13; open 2; commit Main1.0 Money",
         "Main",
         "111",
         "111",
         "111"},
        {"the check's listing fails, nothing on this device, retried",
         RuntimePlatform::Android,
         true,
         false,
         false,
         {"Retry"},
         {CloudOperation::List},
         Joined({kSignedIn,
                 {unreachable},
                 kSignedIn,
                 {noData},
                 LoadingLines(),
                 kLoaded,
                 kFirstRun,
                 kEnter}),
         "sign-in silent; sign-in silent; list 16; open 3; commit GameSettings1.0 Main1.0 User1.0",
         "City",
         "0",
         "-",
         "-"},
        {"the cloud copies cannot be read",
         RuntimePlatform::Android,
         true,
         false,
         true,
         {},
         {CloudOperation::Read},
         Joined({kSignedIn, {dataValid}, LoadingLines(), {unreachable}}),
         "sign-in silent; list 15; open 2; read Main1.0 Money",
         "SplashScreen",
         "0",
         "-",
         "222"},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        Prepare({.platform = s.platform,
                 .cloud = {.signedIn = s.signedIn},
                 .local = s.local,
                 .inCloud = s.inCloud});
        // The fixture lives through the whole table, so without these resets the lines and counts
        // of one scenario would be compared with the next one's.
        statuses.clear();
        targets.clear();
        fills.clear();
        settingsShown = 0;
        Boot();
        // Only the first listing (the existence check) fails; reads fail every time.
        for (const CloudOperation operation : s.failing) {
            if (operation == CloudOperation::List) {
                Service().FailOnce(operation);
            } else {
                Service().FailAlways(operation);
            }
        }
        // A scenario that should stay on the splash has no scene change to end it early, so its
        // limit is the time it really runs: 1000 frames of 1/20 are 50 seconds.
        Play(s.clicks, s.scene == "SplashScreen" ? 1000 : 2000);
        EXPECT_EQ(statuses, s.statuses);
        // Derived from the expected lines, so the table needs no separate column for whether the
        // settings menu opens.
        const bool firstRun =
            std::find(s.statuses.begin(), s.statuses.end(), kFirstRun.front()) != s.statuses.end();
        EXPECT_EQ(settingsShown, firstRun ? 1 : 0);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), s.scene);
        // Saves made while the splash was closing may still be on their way, so a few more frames
        // pass before the journal and the stores are compared.
        RunFrames(3);
        EXPECT_EQ(Calls(), s.calls);
        EXPECT_EQ(Money(), s.money);
        EXPECT_EQ(CountIn(Local("Money")), s.localMoney);
        // Takes back the lasting read failure before the cloud copy is looked at. The request list
        // has been compared by then, so this look cannot change it.
        Service().FailAlways(CloudOperation::Read, false);
        const std::optional<CloudCopy> inCloud = Cloud("Money");
        EXPECT_EQ(CountIn(inCloud ? std::optional(inCloud->text) : std::nullopt), s.cloudMoney);
        // The bar only moves forward, and a start-up that finished ends it at exactly 1.
        ASSERT_FALSE(targets.empty());
        EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end()));
        EXPECT_LE(targets.back(), 1.0f);
        EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
        if (s.scene != "SplashScreen") {
            EXPECT_EQ(targets.back(), 1.0f);
        }
    }
}

TEST_F(SplashTest, SessionFlagsChooseSignInOrSignOutAndAreUsedUp) {
    struct Case {
        std::optional<bool> signIn;
        std::optional<bool> signOut;
        std::string request;
    };
    // Covers the nine pairs of absent, true and false. A true sign-out wins whatever the sign-in
    // flag says. An interactive sign-in needs a true flag and no sign-out flag at all: with
    // sign-out present but false, the request is silent.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "sign-in silent"},
        {true, std::nullopt, "sign-in interactive"},
        {false, std::nullopt, "sign-in silent"},
        {std::nullopt, true, "sign-out"},
        {std::nullopt, false, "sign-in silent"},
        {true, false, "sign-in silent"},
        {true, true, "sign-out"},
        {false, true, "sign-out"},
        {false, false, "sign-in silent"},
    };
    const auto text = [](const std::optional<bool>& flag) {
        return flag ? std::string(*flag ? "true" : "false") : std::string("absent");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sign-in " + text(c.signIn) + ", sign-out " + text(c.signOut));
        // With the player signed out, a silent sign-in cannot connect, so the connection checks
        // below can tell it from an interactive one.
        Prepare({.cloud = {.signedIn = false}});
        // An absent flag is not sent at all, which is a different case from sending false.
        if (c.signIn) SessionMessage::Send(SplashScreen::kManualSignIn, *c.signIn);
        if (c.signOut) SessionMessage::Send(SplashScreen::kManualSignOut, *c.signOut);
        Boot();
        // Four frames are enough for the flags to be consumed and the first request to reach the
        // journal; the start-up need not finish.
        RunFrames(4);
        ASSERT_FALSE(cloud->journal.empty());
        EXPECT_EQ(cloud->journal.front(), c.request);
        // A flag that remained would repeat the manual sign-in or sign-out at the next visit to
        // the splash.
        EXPECT_FALSE(SessionMessage::Has(SplashScreen::kManualSignIn));
        EXPECT_FALSE(SessionMessage::Has(SplashScreen::kManualSignOut));
        // Only an interactive sign-in signs the player in here.
        const auto* provider =
            dynamic_cast<GooglePlayGameDataProvider*>(GameData::DataProvider().get());
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->ConnectedToGooglePlay, c.request == "sign-in interactive");
        EXPECT_EQ(Splash()->googlePlayGamesConnected, c.request == "sign-in interactive");
    }
}

TEST_F(SplashTest, SignOutAndAFailedSignInLeaveNoConnectedProviderBehind) {
    for (const std::string way : {"sign-out", "failed sign-in"}) {
        SCOPED_TRACE(way);
        Prepare({.local = true, .inCloud = true});
        Boot();
        Play();
        // Kept for the rest of the turn, so that the provider of the second start can be compared
        // with the one that was connected.
        const auto connected = GameData::DataProvider();
        ASSERT_TRUE(dynamic_cast<GooglePlayGameDataProvider&>(*connected).ConnectedToGooglePlay);
        if (way == "sign-out") {
            SessionMessage::Send(SplashScreen::kManualSignOut, true);
        } else {
            Service().SetSignedIn(false);
        }
        engine::SceneManager::LoadScene(SplashScreen::kSceneName);
        // Cleared after the first start, so that index 1 below is the second line of the second
        // start, right after the connecting line.
        statuses.clear();
        Play();
        EXPECT_EQ(statuses.at(1), Line("Splash_Screen_Failed_To_Connect_To_Provider", kCloud));
        EXPECT_FALSE(engine::CloudSaves::IsAuthenticated());
        const auto* now = dynamic_cast<GooglePlayGameDataProvider*>(GameData::DataProvider().get());
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, connected.get());
        EXPECT_FALSE(now->ConnectedToGooglePlay);
        // What is saved from now on stays on the device.
        cloud->journal.clear();
        // Differs from both seeded counts, so finding 5 on the device proves that this save was
        // written there.
        GameData::Get<Ondravex::Currency::MoneyData>().Count = 5;
        GameData::Save<Ondravex::Currency::MoneyData>();
        // Gives a request to the cloud time to show up, since the empty journal below would prove
        // nothing straight after the save.
        RunFrames(3);
        EXPECT_TRUE(cloud->journal.empty());
        EXPECT_EQ(CountIn(Local("Money")), "5");
        if (way == "sign-out") {
            // Signing out is the player's choice and is logged as information, while a failed
            // sign-in has to leave exactly one error.
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "Signed out of Google Play Games"));
        } else {
            EXPECT_EQ(log.Messages(LogLevel::Error),
                      std::vector<std::string>{"Failed to Authenticate google play games"});
        }
    }
}

TEST_F(SplashTest, FirstSceneFollowsTheCutsceneAndTheUnlockedMap) {
    struct Case {
        std::string main;
        std::string quest;
        std::string scene;
    };
    // The cutscene is decided first: while it is unseen the scene is City, even with the map
    // unlocked. After it, "Map" leads to FishingVillage wherever it stands in the list. The match
    // is case-sensitive, so "map" counts as locked and gives Main.
    const Case cases[] = {
        {R"({"FirstCutsceneCompleted":false,"FirstOpen":false})", R"({"UnlockedFeatures":["Map"]})",
         "City"},
        {R"({"FirstCutsceneCompleted":true,"FirstOpen":false})", R"({"UnlockedFeatures":["map"]})",
         "Main"},
        {R"({"FirstCutsceneCompleted":true,"FirstOpen":false})",
         R"({"UnlockedFeatures":["Boat","Map"]})", "FishingVillage"},
        {R"({"FirstCutsceneCompleted":true,"FirstOpen":false})", R"({"UnlockedFeatures":[]})",
         "Main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main + " " + c.quest);
        // On the desktop the start-up uses the device's store, so the records put there below are
        // the ones that decide.
        Prepare({.platform = RuntimePlatform::Desktop});
        PutLocal("Main1.0", c.main);
        PutLocal("Quest1.0", c.quest);
        Boot();
        Play();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
    }
}

TEST_F(SplashTest, FirstRunOpensTheSettingsMenuAndWaitsForThePlayerToCloseIt) {
    Prepare({.platform = RuntimePlatform::Desktop});
    Boot();
    // With nobody to close the menu, Play uses up its 600 frames, which are 30 seconds, and the
    // scene check below then shows that the splash really waits.
    closeSettings = false;
    Play({}, 600);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "SplashScreen");
    EXPECT_EQ(settingsShown, 1);
    SettingsMenu* menu = Settings();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Menu->activeInHierarchy());
    EXPECT_TRUE(Instance::Get<Ondravex::UI::MenuManager>()->HasMenuShowed());
    // Saved as soon as the menu opened, before the player closed it.
    EXPECT_EQ(Local("Main1.0"), R"({"FirstCutsceneCompleted":false,"FirstOpen":false})");
    // The missing user record shows that closing is what writes it, which the checks after
    // PressClose rely on.
    EXPECT_EQ(Local("User1.0"), std::nullopt);

    PressClose(*menu);
    // Taken right after the click, because the start-up has to leave at least one second, or 20
    // frames of 1/20, between the closing and the next scene.
    const float closedAt = engine::Time::time();
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_FALSE(menu->Menu->activeSelf());
    EXPECT_FALSE(Instance::Get<Ondravex::UI::MenuManager>()->HasMenuShowed());
    // Closing saves the player's settings and name.
    EXPECT_NE(Local("User1.0"), std::nullopt);
    EXPECT_NE(Local("GameSettings1.0"), std::nullopt);
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "City"; }, 100));
    EXPECT_GE(engine::Time::time() - closedAt, 1.0f);

    // The next start skips the first-run settings.
    engine::SceneManager::LoadScene(SplashScreen::kSceneName);
    // Closing is still turned off here. If the menu opened again, Play would run out of frames on
    // the splash and the check for City would fail as well.
    settingsShown = 0;
    Play();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "City");
    EXPECT_EQ(settingsShown, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SplashTest, WithoutASettingsMenuTheFirstRunIsLoggedAndGoesOn) {
    Prepare({.platform = RuntimePlatform::Desktop});
    Boot();
    // The scene needs a frame before its splash is looked up. The slot is then emptied before the
    // start-up gets as far as the first-run settings.
    RunFrames(1);
    Splash()->SettingsMenu = nullptr;
    Play();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "City");
    // The whole list is compared, so the warning has to appear exactly once and be the only one.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "This scene has no settings menu, so the first-run settings are not offered"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// With the game's own string tables: the lines before the records load are in
// the start-up language, the later ones in the player's saved language.
TEST_F(SplashTest, SavedLanguageIsSelectedAsSoonAsTheRecordsAreLoaded) {
    struct Case {
        std::optional<std::string> saved;
        std::string selected;
        std::string allLoaded;
    };
    // A saved "id" is selected, while "fr" ends in English just as having nothing saved does.
    const Case cases[] = {
        {R"({"SelectedLocale":"id"})", "id", "Semua data telah dimuat"},
        {R"({"SelectedLocale":"fr"})", "en", "All data loaded"},
        {std::nullopt, "en", "All data loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or("nothing saved"));
        Prepare({.platform = RuntimePlatform::Desktop});
        // Loads the real tables, and the start below bypasses the fixture's Boot, which would
        // replace their text with keys.
        engine::Localization::LoadFrom(GORLANVEIL_CONTENT_DIR);
        if (c.saved) PutLocal("GameSettings1.0", *c.saved);
        statuses.clear();
        engine::Runtime::Boot();
        Play();
        EXPECT_EQ(engine::Localization::SelectedLocale().id, c.selected);
        ASSERT_GE(statuses.size(), 3u);
        // The third line comes before the records are loaded, so it is in English even when
        // Indonesian is saved. The line that everything is loaded comes after them and is already
        // translated.
        EXPECT_EQ(statuses[2], "Loading Local data...");
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), c.allLoaded), statuses.end());
    }
}

TEST_F(SplashTest, StartsTheAdvertisingServiceExceptInTheEditorAndFixesTheFrameRate) {
    for (const RuntimePlatform platform :
         {RuntimePlatform::Android, RuntimePlatform::Desktop, RuntimePlatform::Editor}) {
        SCOPED_TRACE(engine::ToString(platform));
        Prepare({.platform = platform});
        Boot();
        RunFrames(60);
        EXPECT_EQ(engine::Advertising::IsInitialized(), platform != RuntimePlatform::Editor);
        EXPECT_EQ(engine::Time::targetFrameRate(), SplashScreen::kFrameRate);
    }
}

TEST_F(SplashTest, LeavingTheSceneMidwayDropsEveryPendingAnswer) {
    // An answer takes 30 frames, so leaving after 3 catches the sign-in on its way, and the 60
    // frames that follow run well past the moment it arrives.
    Prepare({.cloud = {.latencyFrames = 30}, .local = true});
    Boot();
    RunFrames(3);
    // The sign-in is still on its way.
    engine::SceneManager::LoadScene("Main");
    RunFrames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
    // Without records the late answer cannot have continued the start-up, since loading them would
    // have set this pointer.
    EXPECT_EQ(GameData::Main(), nullptr) << "the answer reached a splash that was gone";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace shell_test
