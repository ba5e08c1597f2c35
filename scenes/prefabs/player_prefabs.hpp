#pragma once
// The player's prefabs by name: the rig (the player with its first- and
// third-person bodies, their cameras and hand holders, and the main camera)
// and the on-screen controls of phones, which hang under a scene's UI root.

#include <string_view>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "player/player.hpp"
#include "player/player_control_menu.hpp"

namespace Ondravex::UI {
class MenuManager;
}

namespace Gorlanveil::PlayerPrefabs {

inline constexpr std::string_view kPlayerRig = "PlayerRig";
inline constexpr std::string_view kPlayerControls = "PlayerControls";
// The bodies' animator controllers.
inline constexpr std::string_view kFirstPersonAnimator = "FirstPersonBody";
inline constexpr std::string_view kThirdPersonAnimator = "ThirdPersonBody";

// A copy of the rig in the active scene, its player at the pose. Null (and
// logged) when the prefab is missing.
Ondravex::PlayerController::Player* CreatePlayer(engine::Vector3 position,
                                                 engine::Quaternion rotation);
// A copy of the on-screen controls under the UI root, after the player was made.
Ondravex::PlayerController::UI::PlayerControlMenu* CreateControls(Ondravex::UI::MenuManager& root);

}  // namespace Gorlanveil::PlayerPrefabs
