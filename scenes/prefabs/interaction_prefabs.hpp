#pragma once
// The interaction hub's prefabs by name: the hub with its authored
// configuration from content, the button it makes one copy of per binding,
// and the prompt button designers place in scenes.

#include <string_view>

#include "engine/object/transform.hpp"
#include "player/interaction/interact_button.hpp"
#include "player/interaction/interaction.hpp"

namespace Gorlanveil::UIPrefabs {

inline constexpr std::string_view kInteraction = "Interaction";
// Child 0 the key slot (child 0 an image, child 1 a text), child 1 the label.
inline constexpr std::string_view kInteractionButton = "InteractionButton";
// Child 0 the key text, child 1 the icon, child 2 the title.
inline constexpr std::string_view kInteractButton = "InteractButton";

// A copy of "Interaction" stretched over the UI root, still inactive: the
// scene gives it its ControlMenu, then activates it, which creates the hub.
// Null (and logged) when the prefab cannot be built.
Ondravex::Interactable::Interaction* CreateInteraction(engine::Transform& uiRoot);
// A copy of "InteractButton" under the parent, still inactive, so that its
// binding and title can be set before it registers.
InteractButton* CreateInteractButton(engine::Transform& parent);

}  // namespace Gorlanveil::UIPrefabs
