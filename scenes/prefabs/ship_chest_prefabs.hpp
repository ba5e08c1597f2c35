#pragma once
// The fish chest's panels, as one prefab a scene hangs under its UI root:
// the chest with its slot counter, the item-info panel its clicks open, the
// request panel with its price counter and buttons, and the confirmation
// menu of its requests.

#include <string_view>

#include "ui/menu_manager.hpp"

class ShipChest;

namespace Gorlanveil::ChestPrefabs {

inline constexpr std::string_view kShipChestUI = "ShipChestUI";
inline constexpr std::string_view kChestSlot = "ChestSlot";
inline constexpr std::string_view kChestDroppedItem = "ChestDroppedItem";
inline constexpr std::string_view kShipUpgrades = "Ship Upgrade Settings";
inline constexpr std::string_view kChestStorageSettings = "Ship Chest Storage Settings";

// A copy of "ShipChestUI" under the root, the chest listed in the root's
// Menus. The chest keeps every item loaded when the prefab was first built.
// Null (and logged) when the prefab is missing.
ShipChest* CreateShipChest(Ondravex::UI::MenuManager& root);

}  // namespace Gorlanveil::ChestPrefabs
