#pragma once
// The UI toolkit's prefabs by name, and the scene's UI root made from them:
// a canvas with the menu manager, whose toast presenter, particle controller,
// popup controller (with every popup of the game) and wheel menu are copied in
// when the root starts, with the transition controller the first time only.

#include <string_view>

#include "ui/menu_manager.hpp"

class SettingsMenu;

namespace Gorlanveil::UIPrefabs {

inline constexpr std::string_view kUIRoot = "UIRoot";
inline constexpr std::string_view kDarkBackground = "DarkBackground";
// The particle controller, the one particle it copies, and the icon of money particles.
inline constexpr std::string_view kParticleController = "ParticleController";
inline constexpr std::string_view kParticle = "Particle";
inline constexpr std::string_view kMoneyIcon = "Icon_Money";
// The tutorial overlay a scene hangs under its UI root, last among its children.
inline constexpr std::string_view kHighlightUI = "HighlightUI";
inline constexpr std::string_view kPopupController = "PopupController";
// The transition controller with its screens, and the "default" screen.
inline constexpr std::string_view kTransitionController = "TransitionController";
inline constexpr std::string_view kDefaultTransitionScreen = "TransitionScreen_Default";
// The wheel menu and the sector it makes copies of.
inline constexpr std::string_view kWheelMenu = "WheelMenu";
inline constexpr std::string_view kWheelMenuSlot = "WheelMenuSlot";
inline constexpr std::string_view kSingleAlert = "SingleAlert";
// The animator controller of the toast, with the bool "Showed" and the trigger "Scale".
inline constexpr std::string_view kAlertAnimator = "Alert";
// The settings menu, and the graphics levels it offers.
inline constexpr std::string_view kSettingsMenu = "SettingsMenu";
inline constexpr std::string_view kGraphicSettings = "Graphic Settings";
// The menu's close button, as a path below its copy.
inline constexpr std::string_view kSettingsMenuCloseButton = "Panel/CloseButton";

// A copy of "UIRoot" in the active scene, still inactive: the scene hangs its
// menus under it and lists them in Menus, then activates it, which starts the
// root. Null (and logged) when the prefab is missing.
Ondravex::UI::MenuManager* CreateUIRoot();

// A copy of "SettingsMenu" under the root, its panel hidden. The scene sets
// its LookJoystick and lists it in the root's Menus. Null when the prefab is missing.
SettingsMenu* CreateSettingsMenu(Ondravex::UI::MenuManager& root);

}  // namespace Gorlanveil::UIPrefabs
