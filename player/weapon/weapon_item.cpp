/*
 * Reads the firing rate, action label and animator names after a holdable item's members, with the
 * values already in the object as defaults.
 */
#include "player/weapon/weapon_item.hpp"

#include "engine/assets/content_reader.hpp"

namespace Ondravex::Weapon {

void WeaponItem::ReadContent(engine::ContentReader& entry) {
    HoldableItem::ReadContent(entry);
    AttackRate = entry.Optional<float>("AttackRate", AttackRate);
    InteractLabel = entry.Optional<std::string>("InteractLabel", InteractLabel);
    AnimTrigger = entry.Optional<std::string>("AnimTrigger", AnimTrigger);
    AnimStateKey = entry.Optional<std::string>("AnimStateKey", AnimStateKey);
}

}  // namespace Ondravex::Weapon
