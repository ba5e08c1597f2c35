// The settings menu: a panel with the look sensitivity slider, the name
// field, the language dropdown, the three graphics-level buttons, the cloud
// sign-in, sign-out and save buttons and a close button, each wired to the
// menu's operations as the editor would. Labels hold their text keys.

#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/ui_widgets.hpp"
#include "shell/graphic_settings.hpp"
#include "shell/settings_menu.hpp"

namespace Gorlanveil::UIPrefabs {

namespace {

const engine::Color kPanelColor(0.96f, 0.93f, 0.86f, 1.0f);
const engine::Color kFieldColor(1.0f, 1.0f, 1.0f, 1.0f);
// The menu receives this colour and the next one as its inactive and active quality colours; they
// tint the images of the level buttons.
const engine::Color kInactiveLevel(0.75f, 0.75f, 0.75f, 1.0f);
const engine::Color kActiveLevel(0.35f, 0.75f, 0.45f, 1.0f);

// Low keeps detail closest; high keeps it furthest.
GraphicSettings* Levels() {
    // An asset already stored under this name wins, so the levels below are used only when there
    // is none, and repeated calls share one object.
    if (auto* levels = engine::Assets::Find<GraphicSettings>(kGraphicSettings)) return levels;
    auto levels = std::make_unique<GraphicSettings>(std::string(kGraphicSettings));
    // The entries run from low to high, in the same order as the quality buttons with levels 0, 1
    // and 2.
    levels->Levels = {{.LODBias = 0.5f}, {.LODBias = 1.0f}, {.LODBias = 1.5f}};
    // Ownership moves to the asset store; the caller only borrows the returned pointer.
    return engine::Assets::Add(std::move(levels));
}

// One row of the panel: its caption on the left, its control's rect on the right.
engine::GameObject& MakeRow(engine::GameObject& panel, const std::string& name, float y,
                            const std::string& captionKey) {
    // The caption is a child of the panel, not of the returned rect, so the control's rect starts
    // with no children. Around the panel's centre the caption spans -450 to -150 and the control
    // -110 to 410, leaving a gap of 40.
    MakeLabel(panel, name + "Label", {.anchoredPosition = {-300, y}, .sizeDelta = {300, 70}},
              captionKey, 34, engine::TextAnchor::MiddleLeft);
    return MakeRect(panel, name, {.anchoredPosition = {150, y}, .sizeDelta = {520, 70}});
}

// The SettingsMenu component sits on the root and the visible part in a child panel, so the panel
// can be hidden while the component's object stays active.
const engine::PrefabRegistration kSettingsMenuPrefab(
    std::string(kSettingsMenu), [](engine::GameObject& root) {
        Stretch(root);
        auto& menu = root.AddComponent<SettingsMenu>();
        menu.GraphicSettings = Levels();
        menu.InactiveQualityColor = kInactiveLevel;
        menu.ActiveQualityColor = kActiveLevel;

        engine::Image& panel = MakeImage(root, "Panel", {.sizeDelta = {1200, 900}}, kPanelColor);
        engine::GameObject& body = panel.gameObject();
        menu.Menu = &body;
        MakeLabel(body, "Title", TitleBand(90), "Settings_Title", 48);
        engine::Button& close = MakeCornerButton(body, "CloseButton", "X");
        close.onClick.AddPersistentListener(menu, &SettingsMenu::Close);

        engine::GameObject& look = MakeRow(body, "LookSlider", 250, "Settings_Look_Sensitivity");
        look.AddComponent<engine::Image>().color = kFieldColor;
        auto& slider = look.AddComponent<engine::Slider>();
        // The lower limit keeps the sensitivity above zero even at the slider's far left. Both
        // limits are set before the listener is added, so a value change they cause while building
        // does not reach the menu.
        slider.SetMinValue(0.1f);
        slider.SetMaxValue(5.0f);
        slider.onValueChanged.AddPersistentListener(menu, &SettingsMenu::SetLookSensitivity);
        menu.LookSlider = &slider;

        engine::GameObject& name = MakeRow(body, "UserNameInput", 150, "Settings_Name");
        name.AddComponent<engine::Image>().color = kFieldColor;
        auto& input = name.AddComponent<engine::InputField>();
        input.textComponent = &MakeLabel(name, "Text", {.sizeDelta = {500, 60}}, "", 32);
        // The name is passed on when editing ends, not at each keystroke.
        input.onEndEdit.AddPersistentListener(menu, &SettingsMenu::SetUserName);
        menu.UserNameInput = &input;

        engine::GameObject& language = MakeRow(body, "LanguageDropdown", 50, "Settings_Language");
        language.AddComponent<engine::Image>().color = kFieldColor;
        auto& dropdown = language.AddComponent<engine::Dropdown>();
        dropdown.captionText = &MakeLabel(language, "Label", {.sizeDelta = {500, 60}}, "", 32);
        // The dropdown identifies a choice by its position, so the order matters: English is 0 and
        // Bahasa Indonesia is 1.
        const std::vector<std::string> languages = {"English", "Bahasa Indonesia"};
        dropdown.AddOptions(languages);
        // The options are in place by now, so the caption can show the current one; the listener
        // comes later, which keeps this setup from calling SetLanguage.
        dropdown.RefreshShownValue();
        dropdown.onValueChanged.AddPersistentListener(menu, &SettingsMenu::SetLanguage);
        menu.LanguageDropdown = &dropdown;

        engine::GameObject& quality = MakeRow(body, "Quality", -50, "Settings_Graphics");
        const char* levelKeys[] = {"Settings_Quality_Low", "Settings_Quality_Medium",
                                   "Settings_Quality_High"};
        // These point at the menu's own fields so that the loop can fill them. They must keep the
        // order of levelKeys, or a button would set one level and light up as another.
        engine::Ref<engine::Image>* levelButtons[] = {&menu.LowQualityBtn, &menu.MediumQualityBtn,
                                                      &menu.HighQualityBtn};
        // The bound is inclusive and indexes both arrays, so kHighestQuality must not exceed 2
        // unless they grow with it.
        for (int level = 0; level <= SettingsMenu::kHighestQuality; ++level) {
            engine::Button& button =
                MakeButton(quality, levelKeys[level],
                           {.anchoredPosition = {-175.0f + 175.0f * static_cast<float>(level), 0},
                            .sizeDelta = {165, 70}},
                           levelKeys[level]);
            // The level travels with the listener as a fixed argument, which lets all the buttons
            // share one handler.
            button.onClick.AddPersistentListener(menu, &SettingsMenu::SetQuality, level);
            *levelButtons[level] = button.GetComponent<engine::Image>();
        }

        // The three bottom buttons are 340 wide with centres 380 apart, so the gaps are 40 and the
        // whole row takes 1100 of the panel's 1200.
        const RectLayout signInLayout{.anchoredPosition = {-380, -250}, .sizeDelta = {340, 90}};
        engine::Button& signIn = MakeButton(body, "SignInButton", signInLayout, "SignIn");
        signIn.onClick.AddPersistentListener(menu, &SettingsMenu::TrySignIn);
        menu.SignInGooglePlayButton = &signIn;
        // The menu gets no reference to this button, unlike the sign-in and save buttons beside
        // it.
        engine::Button& signOut =
            MakeButton(body, "SignOutButton",
                       {.anchoredPosition = {0, -250}, .sizeDelta = {340, 90}}, "SignOut");
        signOut.onClick.AddPersistentListener(menu, &SettingsMenu::TrySignOut);
        engine::Button& save =
            MakeButton(body, "SaveButton",
                       {.anchoredPosition = {380, -250}, .sizeDelta = {340, 90}}, "Settings_Save");
        save.onClick.AddPersistentListener(menu, &SettingsMenu::SaveGooglePlayGameData);
        menu.SaveGooglePlayGamesButton = &save;

        // Only the panel is hidden; the root stays active.
        body.SetActive(false);
    });

}  // namespace

// Places a copy of the prefab under the menu manager. The result is null when the prefab is not
// registered, so the caller has to check it.
SettingsMenu* CreateSettingsMenu(Ondravex::UI::MenuManager& root) {
    const engine::GameObject* prefab = engine::Prefabs::Find(kSettingsMenu);
    if (prefab == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*prefab, &root.transform());
    copy.name = std::string(kSettingsMenu);
    // Looking on the copy's root is enough, because the builder put the component there.
    return copy.GetComponent<SettingsMenu>();
}

}  // namespace Gorlanveil::UIPrefabs
