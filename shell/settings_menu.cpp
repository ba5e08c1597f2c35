/*
 * Runs the settings screen: it applies the stored settings to the joystick, the locale and the
 * level of detail, and writes the player's choices back. Language and quality are saved at once,
 * while sensitivity and name wait in memory for Close or the redirect to the splash. Signing in or
 * out passes two prompts and ends in RedirectToSplash, which sends a session flag and loads that
 * scene. A cloud save opens a popup whose label AnimateDots keeps rewriting until the answer or
 * Cancel stops it, and saveRun_ tells overlapping saves apart.
 */
#include "shell/settings_menu.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/delay.hpp"
#include "core/game_data.hpp"
#include "core/instance.hpp"
#include "core/ondravex_localizer.hpp"
#include "core/session_message.hpp"
#include "engine/app/application.hpp"
#include "engine/localization/localization.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/game_object.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "player/ui_virtual_joystick.hpp"
#include "shell/google_play_game_data_provider.hpp"
#include "shell/graphic_settings.hpp"
#include "shell/settings_data.hpp"
#include "shell/user_data.hpp"
#include "ui/alert/alert.hpp"
#include "ui/menu.hpp"
#include "ui/menu_manager.hpp"
#include "ui/popup/popup.hpp"
#include "ui/popup/popup_menu.hpp"

namespace {

using Ondravex::OndravexLocalizer;
using Ondravex::UI::Popup::Popup;

constexpr const char* kPromptTemplate = "TextButton_Medium";
constexpr const char* kSavingTemplate = "TextButton_Small";
constexpr const char* kEnglish = "en";
constexpr const char* kIndonesian = "id";

std::string Text(const std::string& key) {
    return OndravexLocalizer::Localize(key);
}

// A missing record is answered with false straight away, so a caller that counts answers is not
// left waiting.
void SaveRecord(Ondravex::Data::BaseData* record, const std::function<void(bool)>& onSaved) {
    if (record != nullptr) {
        record->Save(onSaved);
    } else {
        onSaved(false);
    }
}

}  // namespace

void SettingsMenu::Awake() {
    if (!SyncDataOnCreate) return;
    FetchRecords();
    SettingsData* settings = data.Get();
    if (settings == nullptr) {
        engine::Log::Error("SettingsMenu found no SettingsData to apply", this);
        return;
    }
    if (auto* joystick = LookJoystick.Get()) joystick->sensitivity = settings->CameraSensitivity;

    // An unknown stored locale reads English, and the record keeps it until
    // the player picks a language.
    const std::string& stored = settings->SelectedLocale;
    ApplyLanguage(stored == kEnglish || stored == kIndonesian ? stored : kEnglish);

    ApplyQuality();
    // ApplyQuality may have clamped a damaged level, so the corrected record is written back.
    settings->Save();
}

void SettingsMenu::OnDestroy() {
    // The pending delay calls back into this object, so it is stopped before the object goes.
    dotMessage.Stop();
}

// References already set are kept. Has is asked first because Get throws for a type that was never
// registered.
void SettingsMenu::FetchRecords() {
    if (!data && Instance::Has<SettingsData>()) data = Instance::Get<SettingsData>();
    if (!userData && Instance::Has<Gorlanveil::UserData>()) {
        userData = Instance::Get<Gorlanveil::UserData>();
    }
}

void SettingsMenu::ApplyLanguage(const std::string& localeId) {
    // An id the content lacks is refused and logged by the service.
    engine::Localization::SetSelectedLocale(localeId);
}

void SettingsMenu::ApplyQuality() {
    SettingsData* settings = data.Get();
    if (settings == nullptr) return;
    // Only a damaged record holds a level outside the three.
    settings->CurrentQuality = std::clamp(settings->CurrentQuality, 0, kHighestQuality);
    const ::GraphicSettings* levels = GraphicSettings.Get();
    if (levels == nullptr || levels->Levels.empty()) {
        engine::Log::Error("SettingsMenu has no graphics levels to apply", this);
        return;
    }
    const auto last = static_cast<int>(levels->Levels.size()) - 1;
    // With only two levels configured, a stored 2 applies index 1, and the record still keeps 2.
    const int level = std::min(static_cast<int>(settings->CurrentQuality), last);
    engine::QualitySettings::lodBias = levels->Levels[static_cast<std::size_t>(level)].LODBias;
}

void SettingsMenu::TintQualityButtons() {
    const int current = data ? data->CurrentQuality : 0;
    // The order must match the level numbers: low 0, medium 1, high 2.
    const engine::Ref<engine::Image>* buttons[] = {&LowQualityBtn, &MediumQualityBtn,
                                                   &HighQualityBtn};
    for (int level = 0; level <= kHighestQuality; ++level) {
        if (engine::Image* image = buttons[level]->Get()) {
            image->color = level == current ? ActiveQualityColor : InactiveQualityColor;
        }
    }
}

void SettingsMenu::SyncCloudButtons() {
    engine::Button* signIn = SignInGooglePlayButton.Get();
    engine::Button* save = SaveGooglePlayGamesButton.Get();
    if (!engine::Application::isMobilePlatform()) {
        if (signIn != nullptr) signIn->SetInteractable(false);
        if (save != nullptr) save->SetInteractable(false);
        return;
    }
    // Another back end, or none, leaves the buttons as they are.
    const auto cloud = std::dynamic_pointer_cast<GooglePlayGameDataProvider>(
        Ondravex::Data::GameData::DataProvider());
    if (!cloud) return;
    // The two buttons are opposites: signing in is offered while disconnected, saving while
    // connected.
    if (signIn != nullptr) signIn->SetInteractable(!cloud->ConnectedToGooglePlay);
    if (save != nullptr) save->SetInteractable(cloud->ConnectedToGooglePlay);
}

void SettingsMenu::Open() {
    FetchRecords();
    if (SettingsData* settings = data.Get()) {
        // The controls are filled without notifying, so showing the stored values does not run the
        // change handlers as if the player had edited them.
        if (auto* slider = LookSlider.Get())
            slider->SetValueWithoutNotify(settings->CameraSensitivity);
        if (auto* joystick = LookJoystick.Get())
            joystick->sensitivity = settings->CameraSensitivity;
    }
    if (auto* input = UserNameInput.Get(); input != nullptr && userData) {
        input->SetTextWithoutNotify(userData->UserName);
    }
    if (auto* dropdown = LanguageDropdown.Get()) {
        // Index 0 is English and 1 covers any other locale, matching how SetLanguage reads the
        // index.
        dropdown->SetValueWithoutNotify(engine::Localization::SelectedLocale().id == kEnglish ? 0
                                                                                              : 1);
    }
    SyncCloudButtons();
    TintQualityButtons();

    Active = true;
    Ondravex::UI::MenuManager::OnMenuShowed();
    if (engine::GameObject* panel = Menu.Get()) panel->SetActive(true);
}

void SettingsMenu::Close() {
    Active = false;
    Ondravex::UI::MenuManager::OnMenuClosed();
    if (engine::GameObject* panel = Menu.Get()) panel->SetActive(false);
    if (data) data->Save();
    if (userData) userData->Save();
}

// The joystick follows even without a record; the value is then just not kept.
void SettingsMenu::SetLookSensitivity(float sensitivity) {
    if (auto* joystick = LookJoystick.Get()) joystick->sensitivity = sensitivity;
    if (data) data->CameraSensitivity = sensitivity;
}

void SettingsMenu::SetUserName(std::string newName) {
    if (userData) userData->UserName = std::move(newName);
}

void SettingsMenu::SetQuality(int index) {
    FetchRecords();
    SettingsData* settings = data.Get();
    if (settings == nullptr) {
        engine::Log::Error("SettingsMenu found no SettingsData to store the level in", this);
        return;
    }
    // Limits the top only; ApplyQuality raises a negative index to 0 before the record is saved.
    settings->CurrentQuality = std::min(index, kHighestQuality);
    ApplyQuality();
    settings->Save();
    // Comes after ApplyQuality, so the highlighted button shows the clamped level.
    TintQualityButtons();
}

void SettingsMenu::SetLanguage(int idx) {
    FetchRecords();
    const std::string localeId = idx == 0 ? kEnglish : kIndonesian;
    // Applied before the record is looked at, so the language changes even when there is nowhere
    // to store it.
    ApplyLanguage(localeId);
    if (SettingsData* settings = data.Get()) {
        settings->SelectedLocale = localeId;
        settings->Save();
    }
}

// Signs nobody in by itself: accepting only opens the redirect prompt with kSignInFlag.
void SettingsMenu::TrySignIn() {
    Popup::Show(
        kPromptTemplate, Text("Sign_In_To_Google_Play_Title"), false, true,
        {Text("Sign_In_To_Google_Play_Message"),
         {Text("SignIn"), engine::BindToOwner(*this, [this] { ShowRedirectPrompt(kSignInFlag); })},
         {Text("Cancel"), nullptr}});
}

void SettingsMenu::TrySignOut() {
    Popup::Show(kPromptTemplate, Text("Sign_Out_To_Google_Play_Title"), false, true,
                {Text("Sign_Out_To_Google_Play_Message"),
                 {Text("SignOut"),
                  engine::BindToOwner(*this, [this] { ShowRedirectPrompt(kSignOutFlag); })},
                 {Text("Cancel"), nullptr}});
}

// The callback keeps the bare pointer, so flag has to outlive the popup; TrySignIn and TrySignOut
// pass class constants.
void SettingsMenu::ShowRedirectPrompt(const char* flag) {
    Popup::Show(
        kPromptTemplate, Text("Redirect_To_Splash_Screen_Title"), false, true,
        {Text("Redirect_To_Splash_Screen_Message"),
         {Text("Confirm"), engine::BindToOwner(*this, [this, flag] { RedirectToSplash(flag); })},
         {Text("Cancel"), nullptr}});
}

void SettingsMenu::RedirectToSplash(const std::string& flag) {
    // Sent before the saves: with both records missing the answers come at once, and the scene is
    // loaded inside this very call.
    SessionMessage::Send(flag, true);
    // The splash loads every record again from storage: what the menu holds
    // unsaved (sensitivity, name) is saved first, and the scene loads once
    // both have answered.
    auto pending = std::make_shared<int>(2);
    // A failed save counts as an answer too, so it does not hold up the redirect. The shared
    // counter lives on in the callbacks after this method returns, and goes from 2 to 1 to 0.
    const auto answered = [pending](bool) {
        if (--*pending == 0) engine::SceneManager::LoadScene(kSplashScene);
    };
    SaveRecord(data.Get(), answered);
    SaveRecord(userData.Get(), answered);
}

void SettingsMenu::SaveGooglePlayGameData() {
    // Ends the animation of an earlier save before its text and label are replaced.
    dotMessage.Stop();
    savingMessage_ = Text("Saving_GPGS_Message");
    dots_.clear();
    // Each save takes a new number; its callbacks compare theirs with saveRun_ to learn whether a
    // later save has begun.
    const unsigned run = ++saveRun_;
    // Cancel stops only the dots. The save goes on, and its result is still announced.
    Popup::Show(kSavingTemplate, Text("Saving_GPGS_Title"), false, false,
                engine::BindToOwner(*this,
                                    [this, run] {
                                        // The popup of an earlier save must not clear the
                                        // reference to the newer one.
                                        if (run == saveRun_) savingPopup_ = {};
                                    }),
                {savingMessage_,
                 {Text("Cancel"), engine::BindToOwner(*this, [this] { dotMessage.Stop(); })}});
    // Has to follow Show directly, since another popup shown in between would be the last one.
    Ondravex::UI::Popup::PopupMenu* popup = Popup::LastPopup();
    savingPopup_ = popup;
    savingLabel_ = {};
    if (popup != nullptr && !popup->Texts.empty()) savingLabel_ = popup->Texts.front();
    AnimateDots();
    // Comes last, so that even an immediate answer finds the popup and the timer in place to close
    // and stop.
    Ondravex::Data::GameData::SaveAll(
        engine::BindToOwner(*this, [this, run](bool allSaved) { OnSaveAnswered(run, allSaved); }));
}

void SettingsMenu::AnimateDots() {
    dotMessage.Stop();
    // The dots go one, two, three, none: a string of three is longer than 2 and starts over empty.
    dots_ = dots_.size() > 2 ? std::string() : dots_ + ".";
    if (engine::Text* label = savingLabel_.Get()) label->text = savingMessage_ + dots_;
    // Each step schedules the next, so stopping dotMessage ends the whole chain.
    dotMessage = Delay::Wait(*this, 1.0f, [this] { AnimateDots(); });
}

void SettingsMenu::OnSaveAnswered(unsigned run, bool allSaved) {
    engine::Log::Info(kSaveCompletedLog, this);
    // A save the player started again since has its own popup and animation.
    if (run != saveRun_) return;
    using Ondravex::UI::Alert::AlertType;
    Ondravex::UI::Alert::Alert::Push(
        allSaved ? AlertType::Success : AlertType::Error,
        Text(allSaved ? "Save_Data_Completed_Message" : "Save_Data_Failed_Message"));
    if (Ondravex::UI::Popup::PopupMenu* popup = savingPopup_.Get()) {
        if (auto* menu = popup->GetComponent<Ondravex::UI::Menu>()) {
            menu->Close();
        } else {
            popup->Close();
        }
    }
    // Dropped along with the popup, so nothing later in this run reaches for the closed one.
    savingPopup_ = {};
    dotMessage.Stop();
}
