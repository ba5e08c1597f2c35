#pragma once
// The one door from the UI toolkit to the sound library: menus, popups and
// alerts play their keyed sounds through PlaySound and nowhere else.

#include <string>
#include <string_view>

#include "engine/event/event.hpp"

namespace Ondravex::UI {

// Plays the keyed sound once; an empty key plays nothing.
void PlaySound(std::string_view key);

// Hears every key handed to PlaySound, empty ones included, before it is played.
engine::Event<const std::string&>& SoundRequested();

}  // namespace Ondravex::UI
