#pragma once
// The game's dialogue runner with its panel: a band along the bottom of the
// screen with the speaker's name, the line, the skip and next buttons, and
// above it to the right the column of choice buttons (its first button the
// template the runner copies).

#include <string_view>

#include "dialogue/dialogue_manager.hpp"
#include "ui/menu_manager.hpp"

namespace Gorlanveil::UIPrefabs {

inline constexpr std::string_view kDialogueUI = "DialogueUI";
// The settings record the runner of the prefab plays with.
inline constexpr std::string_view kDialogueSettings = "DialogueSettings";

// A copy of "DialogueUI" under the scene's UI root, listed among its menus so
// that a show freezes the player. The root must not have started yet (see
// CreateUIRoot). Null (and logged) when the prefab is missing.
Ondravex::Dialogue::DialogueManager* CreateDialogueUI(Ondravex::UI::MenuManager& root);

}  // namespace Gorlanveil::UIPrefabs
