#pragma once
// The settings menu: look sensitivity, the player's name, the graphics level,
// the language, signing in to or out of the cloud save service, and saving
// every record by hand. The splash opens it on the first run; the game
// scenes open it from their settings button. The controls are wired in the
// scene to the public operations below.

#include <string>

#include "core/delay_player.hpp"
#include "engine/math/color.hpp"
#include "engine/object/ref.hpp"
#include "shell/first_run_menu.hpp"
#include "ui/menu_controller.hpp"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Slider;
class Text;
}  // namespace engine
namespace Gorlanveil {
class UserData;
}
namespace Ondravex::PlayerController::UI {
class UIVirtualJoystick;
}
namespace Ondravex::UI::Popup {
class PopupMenu;
}
class GraphicSettings;
class SettingsData;

class SettingsMenu : public Ondravex::UI::MenuController, public IFirstRunMenu {
public:
    static constexpr int kHighestQuality = 2;
    static constexpr const char* kSignInFlag = "Manual_GooglePlay_SignIn";
    static constexpr const char* kSignOutFlag = "Manual_GooglePlay_SignOut";
    static constexpr const char* kSplashScene = "SplashScreen";
    static constexpr const char* kSaveCompletedLog = "Save Data Completed";

    engine::Ref<Ondravex::PlayerController::UI::UIVirtualJoystick> LookJoystick;
    engine::Ref<engine::InputField> UserNameInput;
    // Entry 0 English, entry 1 Indonesian.
    engine::Ref<engine::Dropdown> LanguageDropdown;
    engine::Ref<engine::Button> SignInGooglePlayButton;
    engine::Ref<engine::Button> SaveGooglePlayGamesButton;
    // The panel shown and hidden.
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::Slider> LookSlider;
    // Off in the splash, where no record exists yet when the menu is made.
    bool SyncDataOnCreate = true;
    engine::Ref<engine::Image> LowQualityBtn;
    engine::Ref<engine::Image> MediumQualityBtn;
    engine::Ref<engine::Image> HighQualityBtn;
    engine::Color InactiveQualityColor = engine::Color::white;
    engine::Color ActiveQualityColor = engine::Color::white;
    engine::Ref<::GraphicSettings> GraphicSettings;

    engine::Ref<::SettingsData> data;
    engine::Ref<Gorlanveil::UserData> userData;
    // The pending step of the saving animation.
    Ondravex::DelayPlayer dotMessage;

    void Awake() override;
    void OnDestroy() override;

    void Open() override;
    bool IsShowing() override { return Active; }
    void Close();
    // Saved when the menu closes.
    void SetLookSensitivity(float sensitivity);
    void SetUserName(std::string newName);
    // Saved at once.
    void SetQuality(int index);
    void SetLanguage(int idx);
    void TrySignIn();
    void TrySignOut();
    void SaveGooglePlayGameData();

private:
    void FetchRecords();
    void ApplyLanguage(const std::string& localeId);
    void ApplyQuality();
    void TintQualityButtons();
    void SyncCloudButtons();
    void ShowRedirectPrompt(const char* flag);
    void RedirectToSplash(const std::string& flag);
    void AnimateDots();
    void OnSaveAnswered(unsigned run, bool allSaved);

    std::string savingMessage_;
    std::string dots_;
    engine::Ref<engine::Text> savingLabel_;
    engine::Ref<Ondravex::UI::Popup::PopupMenu> savingPopup_;
    // Tells a late save answer from the one the popup on screen belongs to.
    unsigned saveRun_ = 0;
};
