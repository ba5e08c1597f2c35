#pragma once
// The storage prefabs by name: the backpack layer (the backpack panel with
// its slots and close button, the button that opens it, the hot bar in the
// upper left of the screen and the drag layer over both), the slot view every
// storage copies (first child the icon, second the count label), and the
// stack lying in the world after a drop.

#include <string_view>

#include "engine/math/color.hpp"
#include "storage/backpack.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Ondravex::UI {
class MenuManager;
}

namespace Gorlanveil::StoragePrefabs {

inline constexpr std::string_view kBackpackLayer = "BackpackLayer";
inline constexpr std::string_view kStorageSlot = "StorageSlot";
inline constexpr std::string_view kDroppedItem = "DroppedItem";
// The storage settings the backpack makes the active ones.
inline constexpr std::string_view kStorageSettings = "StorageSettings";
// Slots of the hot bar.
inline constexpr int kHotBarSlots = 6;

// Makes a prefab root a slot view with its face in the given colour: the icon
// first and the count label second, as the view reads them.
void BuildSlotView(engine::GameObject& root, engine::Color color);
// The slot view of the named slot prefab; null when it is not registered.
Ondravex::Storage::StorageSlot* SlotTemplateOf(std::string_view prefab);

// Fills a storage's confirmation menu, whose object already carries its menu
// animation: child 1 / 0 / 0 holds the item cells (the first of them the
// template, with its count label), child 2 the confirm-give, confirm-take and
// cancel buttons in that order, as the confirmation reads them.
void BuildTakeGiveConfirmation(engine::GameObject& menu);

// A copy of the backpack layer under the UI root, which must not have started
// yet: the backpack is listed in its Menus. Dropped stacks appear at the
// spawn point. Null (and logged) when the prefab is missing.
Ondravex::Storage::Backpack* CreateBackpack(Ondravex::UI::MenuManager& root,
                                            engine::Transform* dropSpawnPoint);

}  // namespace Gorlanveil::StoragePrefabs
