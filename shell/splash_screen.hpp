#pragma once
// The first scene's one component: starts the advertising service, fixes the
// frame rate, signs the player in to Google Play Games on phones, builds the
// record set, decides where the records come from (asking the player when
// only this device holds saved data), loads every record while a loading bar
// and a status line advance, offers the first-run settings and opens the
// first game scene. Coming back to this scene runs it all again.
//
// Where it differs from a plain reading of its job, to keep the player's
// progress:
// - the existence check asks both stores about the keys the game really
//   writes (every record's key), so a player who played offline and then
//   signs in is asked;
// - a cloud that cannot be asked while this device holds nothing, or a
//   record whose stored text could not be read, stops the start-up with a
//   retry message instead of starting over;
// - "empty data" saves every fresh record at once, so old local copies cannot
//   come back on a later start;
// - a sign-out request signs out, and a failed sign-in leaves an unconnected
//   provider behind;
// - the saved language is selected as soon as the records are loaded.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/first_run_menu.hpp"
#include "shell/google_play_game_data_provider.hpp"
#include "shell/main_data.hpp"

class SplashScreen : public engine::Behaviour {
public:
    // The session flags the settings menu leaves when it sends the player back here.
    static constexpr std::string_view kManualSignIn = "Manual_GooglePlay_SignIn";
    static constexpr std::string_view kManualSignOut = "Manual_GooglePlay_SignOut";
    static constexpr std::string_view kSceneName = "SplashScreen";
    static constexpr int kFrameRate = 60;
    // Steps of the loading bar besides one per record.
    static constexpr int kExtraSteps = 6;

    // Its fill fraction shows the progress.
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Text> LoadingText;
    // Opened on the first run; without one the first run only logs it.
    engine::Ref<IFirstRunMenu> SettingsMenu;

    engine::Ref<MainData> mainData;
    bool googlePlayGamesConnected = false;
    // The sign-in attempt has answered (at once where there is no cloud service).
    bool dataIsReady = false;
    // The fill fraction the bar moves toward.
    float TargetProgress = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // On phones, activates the service and signs in, interactively when
    // asked; elsewhere makes the local store the current back end at once.
    void InitializeGooglePlayGames(bool manualSignIn);
    // Builds a fresh record set, then marks the current provider connected or
    // replaces it with an unconnected one.
    void ProcessAuthentication(bool signedIn);
    static std::shared_ptr<GooglePlayGameDataProvider> GetCurrentCloudProvider();
    // Shows the status line.
    void Log(const std::string& text);

    // The carry-over question and its two confirmations; onChosen hears true
    // for carrying the local data over, false for empty data.
    void OnNoGPGSDataWithExistingLocalData(const std::string& localName,
                                           const std::string& cloudName,
                                           std::function<void(bool)> onChosen);
    void ShowMigrateDataConfirmationPopup(const std::string& localName,
                                          const std::string& cloudName,
                                          std::function<void(bool)> onChosen);
    void ShowUseEmptyDataConfirmationPopup(const std::string& localName,
                                           const std::string& cloudName,
                                           std::function<void(bool)> onChosen);

private:
    engine::Routine StartUp();
    // One step of the bar, and the status line of it.
    void Step();
    void Status(const std::string& key);
    void Status(const std::string& key, const std::string& argument);
    void SignOut();
    void ApplySavedLanguage();
    // Stops here: the status says so and a popup offers to start again.
    void ShowRetry(const std::string& providerName);
    static std::string FirstSceneName(const MainData& main);

    int LoadCount = 0;
    int currentLoad = 0;
    // Answers the routine waits for; set by callbacks bound to this component.
    std::optional<bool> hasLocalData_;
    std::optional<std::optional<bool>> hasGPGSData_;
    std::optional<bool> migrateChoice_;
    bool recordAnswered_ = false;
};
