/*
 * Runs the start-up as one coroutine: it uses up any sign-in or sign-out flag, settles which
 * provider GameData holds, loads the records one at a time, then opens a game scene. Callbacks
 * never resume the coroutine themselves; they set members such as dataIsReady, hasGPGSData_,
 * migrateChoice_ and recordAnswered_, which the coroutine polls through WaitUntil. Each of these
 * has to be empty or false before the request that fills it is made. Update runs alongside and
 * eases the bar toward the fraction that Step sets. A retry popup ends the coroutine early, and
 * its button reloads the scene.
 */
#include "shell/splash_screen.hpp"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/local_data_provider.hpp"
#include "core/ondravex_localizer.hpp"
#include "core/session_message.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/app/application.hpp"
#include "engine/cloud/cloud_saves.hpp"
#include "engine/localization/localization.hpp"
#include "engine/log/log.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/random.hpp"
#include "engine/object/bind.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "quest/quest_data.hpp"
#include "shell/game_ads_settings.hpp"
#include "shell/settings_data.hpp"
#include "ui/popup/popup.hpp"

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::Data::BaseData;
using Ondravex::Data::DataProvider;
using Ondravex::Data::GameData;
using Ondravex::UI::Popup::ButtonElement;
using Ondravex::UI::Popup::Popup;

// Where the player chose to begin with empty data: every record loads as if
// nothing were stored, so it keeps its first values.
class NoStoredData final : public DataProvider {
public:
    bool ShouldAutoLoad() override { return false; }
    // Answers before returning, with an empty result. StartUp goes on to the next record only when
    // the load callback has run, so a provider that kept quiet here would leave it waiting.
    void Load(const std::string&, LoadedCallback onLoaded) override {
        if (onLoaded) onLoaded({});
    }
    // Reports failure because nothing is written. Records loaded through this provider reach
    // storage by a separate Save() call in StartUp that does not name it.
    void Save(const std::string&, const std::string&, ResultCallback onSaved) override {
        if (onSaved) onSaved(false);
    }
    void HasData(const std::string&, ResultCallback onValidated) override {
        if (onValidated) onValidated(false);
    }
    void DeleteAll(ResultCallback onCleared) override {
        if (onCleared) onCleared(false);
    }
    void DeleteData(const std::string&, ResultCallback onDeleted) override {
        if (onDeleted) onDeleted(false);
    }
    std::string Name() override { return "None"; }
};

// Waits a random number of seconds between the two bounds. The waits add up: ten records with a
// pause of 0.2 to 1.0 after each take 2 to 10 seconds beyond their loading time.
engine::WaitForSeconds Pause(float shortest, float longest) {
    return engine::WaitForSeconds(engine::Random::Range(shortest, longest));
}

// A flag's value, taken off the board; nothing when it is absent or no bool.
std::optional<bool> TakeFlag(std::string_view key) {
    // Absent and false are kept apart by the optional, and StartUp relies on that for the sign-out
    // flag.
    if (!SessionMessage::Has(key)) return std::nullopt;
    try {
        return SessionMessage::Use<bool>(key);
    } catch (const std::exception&) {
        engine::Log::Error("The session flag \"" + std::string(key) + "\" holds no bool; ignored");
        // Removed by hand on this path, so a later run of the splash does not meet the same
        // unusable flag again.
        SessionMessage::Remove(key);
        return std::nullopt;
    }
}

std::string Localized(const std::string& key) {
    return OndravexLocalizer::Localize(key);
}

}  // namespace

void SplashScreen::Awake() {
    // In the editor the advertising service is not initialized at all; the frame rate below is set
    // either way.
    if (!engine::Application::isEditor()) {
        engine::Advertising::Initialize(Gorlanveil::LoadAdsSettings(), *this,
                                        [](engine::InitializationStatus) {});
    }
    engine::Time::SetTargetFrameRate(kFrameRate);
}

// StartUp runs as a coroutine, so while it is suspended Update keeps moving the bar.
void SplashScreen::Start() {
    StartRoutine(StartUp());
}

void SplashScreen::Update() {
    engine::Image* bar = LoadingBar.Get();
    if (bar == nullptr) return;
    const float fill = bar->fillAmount();
    // Covers a share of the remaining distance that grows with the frame time. At 60 frames a
    // second the share is 2/60, so a bar at 0 with a target of 0.6 moves to 0.02. The clamp caps
    // the share at 1: a frame longer than half a second lands on the target instead of passing it.
    bar->SetFillAmount(fill + (TargetProgress - fill) *
                                  engine::Mathf::Clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f));
}

void SplashScreen::Log(const std::string& text) {
    if (engine::Text* label = LoadingText.Get()) label->text = text;
}

// LoadCount starts at 0, so StartUp must set it before the first call. The casts keep the division
// from truncating: step 3 of 16 gives 0.1875, where integer division would give 0.
void SplashScreen::Step() {
    ++currentLoad;
    TargetProgress = static_cast<float>(currentLoad) / static_cast<float>(LoadCount);
}

void SplashScreen::Status(const std::string& key) {
    Log(OndravexLocalizer::Localize(key));
}

void SplashScreen::Status(const std::string& key, const std::string& argument) {
    Log(OndravexLocalizer::Localize(key, {argument}));
}

std::shared_ptr<GooglePlayGameDataProvider> SplashScreen::GetCurrentCloudProvider() {
    return GooglePlayGameDataProvider::Create();
}

// --- signing in ----------------------------------------------------------------

void SplashScreen::InitializeGooglePlayGames(bool manualSignIn) {
    // Off phones no answer is awaited: the local store becomes the provider and dataIsReady is set
    // at once. googlePlayGamesConnected keeps its initial false, which sends StartUp down the
    // local branch.
    if (!engine::Application::isMobilePlatform()) {
        GameData::DataProvider() = std::make_shared<Ondravex::Data::LocalDataProvider>();
        dataIsReady = true;
        return;
    }
    engine::CloudSaves::Activate();
    // Any status other than Success counts as a failed sign-in. Both calls below take this same
    // callback, so the interactive and the quiet attempt end in ProcessAuthentication alike.
    auto answer = engine::BindToOwner(*this, [this](engine::SignInStatus status) {
        ProcessAuthentication(status == engine::SignInStatus::Success);
    });
    if (manualSignIn) {
        engine::CloudSaves::ManuallyAuthenticate(std::move(answer));
    } else {
        engine::CloudSaves::Authenticate(std::move(answer));
    }
}

void SplashScreen::ProcessAuthentication(bool signedIn) {
    // The record set is rebuilt whether or not the sign-in worked, and before dataIsReady is set,
    // so StartUp fetches its records from the new set.
    GameData::GetNewInstance(true);
    if (signedIn) {
        googlePlayGamesConnected = true;
        // A cloud provider already in place is kept and only marked connected. The cast gives null
        // when the holder is empty or holds another kind, such as the local store, and a new
        // provider then takes its place.
        auto* current = dynamic_cast<GooglePlayGameDataProvider*>(GameData::DataProvider().get());
        if (current == nullptr) {
            auto made = GetCurrentCloudProvider();
            // The raw pointer is taken before the move empties made. It stays valid afterwards
            // because GameData's holder then owns the provider.
            current = made.get();
            GameData::DataProvider() = std::move(made);
        }
        current->ConnectedToGooglePlay = true;
    } else {
        engine::Log::Error("Failed to Authenticate google play games");
        // A provider connected by an earlier run must not keep saving to the cloud.
        googlePlayGamesConnected = false;
        GameData::DataProvider() = GetCurrentCloudProvider();
    }
    // Set last and on both outcomes. A failed sign-in must release StartUp too, which then reads
    // googlePlayGamesConnected to pick its branch.
    dataIsReady = true;
}

void SplashScreen::SignOut() {
    // There is no cloud session to end off phones, but StartUp still waits for dataIsReady, so the
    // ordinary local set-up runs instead.
    if (!engine::Application::isMobilePlatform()) {
        InitializeGooglePlayGames(false);
        return;
    }
    engine::CloudSaves::Activate();
    engine::CloudSaves::SignOut();
    engine::Log::Info("Signed out of Google Play Games");
    // Signing out has no callback here, so the same work as after a failed sign-in is done
    // directly: new record set, connected flag cleared, unconnected provider, then dataIsReady.
    GameData::GetNewInstance(true);
    googlePlayGamesConnected = false;
    GameData::DataProvider() = GetCurrentCloudProvider();
    dataIsReady = true;
}

// --- the start-up routine -------------------------------------------------------

engine::Routine SplashScreen::StartUp() {
    // A sign-out request outranks a sign-in request; either is used up here.
    bool manual = TakeFlag(kManualSignIn).value_or(false);
    const std::optional<bool> signOut = TakeFlag(kManualSignOut);
    // Tests that the flag was present, not its value. With sign-in true and sign-out false, nobody
    // is signed out below, yet the sign-in attempt is the quiet one.
    if (signOut) manual = false;

    const std::shared_ptr<GooglePlayGameDataProvider> cloudProvider = GetCurrentCloudProvider();
    const auto localProvider = std::make_shared<Ondravex::Data::LocalDataProvider>();
    const std::string cloudName = cloudProvider->Name();
    const std::string localName = localProvider->Name();
    if (engine::Image* bar = LoadingBar.Get()) bar->SetFillAmount(0);
    if (signOut.value_or(false)) {
        SignOut();
    } else {
        InitializeGooglePlayGames(manual);
    }
    TargetProgress = 0;
    Status("Splash_Screen_Connecting_Data", cloudName);
    // The flag may already be true here, after a sign-out or off phones. Otherwise it turns true
    // when the sign-in answer reaches ProcessAuthentication.
    engine::WaitUntil untilReady([this] { return dataIsReady; });
    co_await untilReady;

    // Held for the routine's length: a later run of the splash may replace Main.
    if (!GameData::Main()) GameData::GetNewInstance(true);
    const std::shared_ptr<GameData> records = GameData::Main();
    // The extra steps are two before the record loop and four after it, on either branch. With ten
    // records the count is 16: the loop ends at 12/16 and the last Step brings the target to
    // exactly 1. A Step added or removed elsewhere needs kExtraSteps changed with it.
    LoadCount = static_cast<int>(records->GetDatas().size()) + kExtraSteps;
    currentLoad = 0;
    // Names the store in the retry message if a record turns out unreadable. It changes to the
    // cloud's name once the connected branch has gone through its records.
    std::string loadedFrom = localName;

    if (googlePlayGamesConnected) {
        // This is the object the routine itself uses to ask about cloud keys and to write migrated
        // records. ProcessAuthentication marked the one held by GameData.
        cloudProvider->ConnectedToGooglePlay = true;
        Step();
        Status("Splash_Screen_Connected_To_Provider", cloudName);
        co_await Pause(0.2f, 1.0f);

        // Does either store hold the player's records? Every record key is
        // asked: a player who never touched some part of the game has no
        // text for its record.
        Step();
        std::vector<std::string> keys;
        for (const auto& record : records->GetDatas()) keys.emplace_back(record->Key());
        // Starts as false rather than empty because each answer dereferences it to OR in its own
        // result; one key found is enough to make it true.
        hasLocalData_ = false;
        for (const std::string& key : keys) {
            localProvider->HasData(key, engine::BindToOwner(*this, [this](bool present) {
                                       hasLocalData_ = *hasLocalData_ || present;
                                   }));
        }
        // The outer optional says whether the cloud has answered, the inner one what it said:
        // true, false, or empty when it could not be asked. The reset comes before the request, or
        // an answer given immediately would be wiped and the wait below would not end.
        hasGPGSData_.reset();
        cloudProvider->HasCloudData(
            keys, engine::BindToOwner(*this,
                                      [this](std::optional<bool> found) { hasGPGSData_ = found; }));
        Status("Splash_Screen_Matching_Data", cloudName);
        engine::WaitUntil untilMatched([this] { return hasGPGSData_.has_value(); });
        co_await untilMatched;
        co_await Pause(0.2f, 1.0f);

        const bool hasLocal = hasLocalData_.value_or(false);
        // The wait ended only once the outer optional was filled, so this takes out the inner
        // answer, which may itself be empty.
        const std::optional<bool> hasCloud = *hasGPGSData_;
        // A cloud that could not be asked is no empty cloud: with nothing on
        // this device to go on with, starting over could hide the player's
        // progress, so the start-up stops until the player retries.
        if (!hasCloud && !hasLocal) {
            ShowRetry(cloudName);
            co_return;
        }
        bool migrate = false;
        bool emptyData = false;
        // An empty optional does not equal false, so the question is asked only when the cloud
        // definitely holds nothing. Local data with an unreachable cloud goes to the next branch
        // and loads without a question, as does any case where the cloud has data.
        if (hasLocal && hasCloud == false) {
            // Cleared before the popup opens. It stays empty while the player moves between the
            // question and its confirmations, so the routine waits until one of them is confirmed.
            migrateChoice_.reset();
            OnNoGPGSDataWithExistingLocalData(
                localName, cloudName,
                engine::BindToOwner(*this, [this](bool carryOver) { migrateChoice_ = carryOver; }));
            Status("Splash_Screen_No_Provider_Data", cloudName);
            engine::WaitUntil untilChosen([this] { return migrateChoice_.has_value(); });
            co_await untilChosen;
            migrate = *migrateChoice_;
            // After the question exactly one of migrate and emptyData is true. Where no question
            // was asked both stay false, and the loop below uses the plain load.
            emptyData = !migrate;
            co_await Pause(0.2f, 1.0f);
            Status(migrate ? "Splash_Screen_Overwriting_Data" : "Splash_Screen_Creating_New_Data",
                   cloudName);
            co_await Pause(1.0f, 2.0f);
        } else if (hasLocal || hasCloud.value_or(false)) {
            Status("Splash_Screen_Data_Match_Valid");
            co_await Pause(0.2f, 1.0f);
        } else {
            Status("Splash_Screen_No_Data_Found_Both");
            co_await Pause(0.2f, 1.0f);
        }

        const auto nothingStored = std::make_shared<NoStoredData>();
        for (const auto& owned : records->GetDatas()) {
            // The callbacks reach the record through this Ref and skip the save when Get returns
            // null. They still set recordAnswered_, so the loop moves on either way.
            const engine::Ref<BaseData> record(owned.get());
            Step();
            Status("Splash_Screen_Loading_Data", owned->Name());
            // Must be cleared before Load is called: a provider may answer within the call, and
            // clearing the flag afterwards would lose that answer and stall the loop.
            recordAnswered_ = false;
            if (migrate) {
                // The local copy, written again through a connected provider,
                // which commits the cloud copy.
                owned->Load(localProvider,
                            engine::BindToOwner(*this, [this, record, cloudProvider] {
                                // Reading and writing name different providers: the text came from
                                // localProvider and goes out through cloudProvider. The lambda
                                // holds its own shared_ptr copy, so the provider lives as long as
                                // the callback does.
                                if (BaseData* loaded = record.Get()) loaded->Save(*cloudProvider);
                                recordAnswered_ = true;
                            }));
            } else if (emptyData) {
                // Saved at once, so no old local copy comes back on a later start.
                owned->Load(nothingStored, engine::BindToOwner(*this, [this, record] {
                                if (BaseData* fresh = record.Get()) fresh->Save();
                                recordAnswered_ = true;
                            }));
            } else {
                owned->Load(engine::BindToOwner(*this, [this] { recordAnswered_ = true; }));
            }
            engine::WaitUntil untilLoaded([this] { return recordAnswered_; });
            co_await untilLoaded;
            co_await Pause(0.2f, 1.0f);
        }
        loadedFrom = cloudName;
    } else {
        // Takes two steps before its loop, as the connected branch does, so the same LoadCount
        // fits both.
        Step();
        Status("Splash_Screen_Failed_To_Connect_To_Provider", cloudName);
        co_await Pause(0.2f, 1.0f);
        Step();
        Status("Splash_Screen_Loading_Local_Data", localName);
        co_await Pause(0.2f, 1.0f);
        // Follows the same one-at-a-time handshake as the connected branch, but asks the player
        // nothing and saves nothing back.
        for (const auto& owned : records->GetDatas()) {
            Step();
            Status("Splash_Screen_Loading_Data", owned->Name());
            recordAnswered_ = false;
            owned->Load(engine::BindToOwner(*this, [this] { recordAnswered_ = true; }));
            engine::WaitUntil untilLoaded([this] { return recordAnswered_; });
            co_await untilLoaded;
            co_await Pause(0.2f, 1.0f);
        }
    }

    // A record whose stored text could not be read may hold progress that
    // playing on with its first values would save over.
    const bool anyUnread =
        std::any_of(records->GetDatas().begin(), records->GetDatas().end(),
                    [](const auto& record) { return record->StoredTextUnread(); });
    if (anyUnread) {
        // Ends the routine before the main record's save and the scene load further down, so only
        // the popup's button leads on from here.
        ShowRetry(loadedFrom);
        co_return;
    }
    ApplySavedLanguage();

    Step();
    Status("Splash_Screen_All_Data_Loaded");
    co_await Pause(0.2f, 1.0f);

    // May be null when no main record is registered. The first-run step is then skipped and the
    // scene choice falls back to "City".
    mainData = Instance::Has<MainData>() ? Instance::Get<MainData>() : nullptr;
    Step();
    Status("Splash_Screen_Validating_Version");
    Step();
    Status("Splash_Screen_Version_Is_Valid");
    co_await Pause(0.2f, 1.0f);

    if (mainData && mainData->FirstOpen) {
        Status("Splash_Screen_Customizing_Settings");
        co_await Pause(0.2f, 1.0f);
        // Looked up again after the pause, since a raw pointer taken before a suspension might no
        // longer be valid after it.
        if (MainData* main = mainData.Get()) main->FirstOpen = false;
        IFirstRunMenu* menu = SettingsMenu.Get();
        if (menu != nullptr) {
            menu->Open();
        } else {
            engine::Log::Warning(
                "This scene has no settings menu, so the first-run settings "
                "are not offered");
        }
        // Saved while the menu is still open, so a player who quits there is not counted as new
        // next time. The save also happens when the scene has no menu, which means the first-run
        // settings are not offered later either.
        if (MainData* main = mainData.Get()) main->Save();
        if (menu != nullptr) {
            // Fetches the menu afresh at each check. A menu that has gone counts as closed, so its
            // destruction cannot hold up the start-up.
            engine::WaitUntil untilClosed([this] {
                IFirstRunMenu* open = SettingsMenu.Get();
                return open == nullptr || !open->IsShowing();
            });
            co_await untilClosed;
            co_await engine::WaitForSeconds(1.0f);
        }
    }

    Step();
    Status("Splash_Screen_Loading_Scene");
    const MainData* main = mainData.Get();
    if (main == nullptr) engine::Log::Error("No main record was loaded; the game opens as new");
    // LoadCount has been reached by now, but the bar only eases toward its target, so it may still
    // be short of full when the scene changes.
    engine::SceneManager::LoadScene(main != nullptr ? FirstSceneName(*main) : "City");
}

// Leaves the current language alone when there is no settings record or the locale is not found. A
// saved id of "fr" becomes "en" before the lookup.
void SplashScreen::ApplySavedLanguage() {
    if (!Instance::Has<SettingsData>()) return;
    const SettingsData* settings = Instance::Get<SettingsData>();
    if (settings == nullptr) return;
    // Only the two shipped languages are the player's to choose.
    std::string id = settings->SelectedLocale;
    if (id != "en" && id != "id") id = "en";
    if (engine::Localization::FindLocale(id) != nullptr)
        engine::Localization::SetSelectedLocale(id);
}

// The order of the tests matters: an unfinished first cutscene gives "City" even if "Map" is
// already unlocked. After the cutscene, "Map" among the unlocked features gives "FishingVillage";
// without it, or without a quest record, the result is "Main".
std::string SplashScreen::FirstSceneName(const MainData& main) {
    if (!main.FirstCutsceneCompleted) return "City";
    using Ondravex::Quest::QuestData;
    const QuestData* quest = Instance::Has<QuestData>() ? Instance::Get<QuestData>() : nullptr;
    if (quest != nullptr) {
        const auto& features = quest->UnlockedFeatures;
        if (std::find(features.begin(), features.end(), "Map") != features.end())
            return "FishingVillage";
    }
    return "Main";
}

// --- popups ----------------------------------------------------------------------

void SplashScreen::ShowRetry(const std::string& providerName) {
    // Only reports and offers the reload; it does not stop the routine. Callers have to co_return
    // right after it, as both do.
    Status("Splash_Screen_Data_Unreachable", providerName);
    Popup::Show("TextButton_Small", Localized("Splash_Screen_Data_Unreachable_Popup_Title"), false,
                false,
                {OndravexLocalizer::Localize("Splash_Screen_Data_Unreachable_Popup_Message",
                                             {providerName}),
                 ButtonElement(Localized("Retry"), engine::BindToOwner(*this, [] {
                                   engine::SceneManager::LoadScene(kSceneName);
                               }))});
}

// Neither button here calls onChosen; each opens its own confirmation, and cancelling there calls
// this method again. The names and the callback are captured by value because the buttons are
// pressed long after this call has returned.
void SplashScreen::OnNoGPGSDataWithExistingLocalData(const std::string& localName,
                                                     const std::string& cloudName,
                                                     std::function<void(bool)> onChosen) {
    Popup::Show(
        "TextButton_Medium", Localized("Splash_Screen_Overwrite_Data_Popup_Title"), false, false,
        {OndravexLocalizer::Localize("Splash_Screen_Overwrite_Data_Popup_Message",
                                     {cloudName, localName}),
         ButtonElement(Localized("Splash_Screen_Overwrite_Data"),
                       engine::BindToOwner(*this,
                                           [this, localName, cloudName, onChosen] {
                                               ShowMigrateDataConfirmationPopup(
                                                   localName, cloudName, onChosen);
                                           })),
         ButtonElement(Localized("Splash_Screen_Use_Empty_Data"),
                       engine::BindToOwner(*this, [this, localName, cloudName, onChosen] {
                           ShowUseEmptyDataConfirmationPopup(localName, cloudName, onChosen);
                       }))});
}

// Confirming answers true, which makes StartUp copy the local records to the cloud.
void SplashScreen::ShowMigrateDataConfirmationPopup(const std::string& localName,
                                                    const std::string& cloudName,
                                                    std::function<void(bool)> onChosen) {
    Popup::Show(
        "TextButton_Medium", Localized("Splash_Screen_Overwrite_Data_Confirmation_Popup_Title"),
        false, false,
        {OndravexLocalizer::Localize("Splash_Screen_Overwrite_Data_Confirmation_Popup_Message",
                                     {cloudName, localName}),
         ButtonElement(Localized("Splash_Screen_Overwrite_Data"),
                       [onChosen] {
                           // Called without a binding of its own: the callback StartUp passes in
                           // is already bound to this component.
                           if (onChosen) onChosen(true);
                       }),
         ButtonElement(Localized("Cancel"),
                       engine::BindToOwner(*this, [this, localName, cloudName, onChosen] {
                           OnNoGPGSDataWithExistingLocalData(localName, cloudName, onChosen);
                       }))});
}

// Confirming answers false: StartUp then gives every record its first values and saves them at
// once. Cancel returns to the question with no answer recorded.
void SplashScreen::ShowUseEmptyDataConfirmationPopup(const std::string& localName,
                                                     const std::string& cloudName,
                                                     std::function<void(bool)> onChosen) {
    Popup::Show(
        "TextButton_Large", Localized("Splash_Screen_Use_Empty_Data_Confirmation_Popup_Title"),
        false, false,
        {OndravexLocalizer::Localize("Splash_Screen_Use_Empty_Data_Confirmation_Popup_Message",
                                     {cloudName, localName}),
         ButtonElement(Localized("Confirm"),
                       [onChosen] {
                           if (onChosen) onChosen(false);
                       }),
         ButtonElement(Localized("Cancel"),
                       engine::BindToOwner(*this, [this, localName, cloudName, onChosen] {
                           OnNoGPGSDataWithExistingLocalData(localName, cloudName, onChosen);
                       }))});
}
