#pragma once
// The player's own sounds (jumps, landings, footsteps): at the body's position
// when the settings ask for 3D sound, else flat. An empty key is a sound left
// unauthored (no jump sound by default) and plays nothing, without a warning.

#include <string_view>

#include "engine/math/vector3.hpp"

namespace Ondravex::PlayerController {

void PlayPlayerSound(std::string_view key, engine::Vector3 position, bool in3D, float volume = 1);

}  // namespace Ondravex::PlayerController
