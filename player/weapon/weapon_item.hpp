#pragma once
// An item the player fires while holding it. In an items file (members
// beyond those of a holdable item, each optional):
//   "AttackRate": 1, "InteractLabel": "Shoot", "AnimTrigger": "Shoot",
//   "AnimStateKey": "HoldingGun"

#include <string>

#include "player/holdable/holdable_item.hpp"

namespace Ondravex::Weapon {

class WeaponItem : public Storage::ItemClass<WeaponItem, Holdable::HoldableItem> {
public:
    void ReadContent(engine::ContentReader& entry) override;

    // Seconds before it may fire again.
    float AttackRate = 1;
    std::string InteractLabel = "Shoot";
    // Set on the hands' animator at each shot.
    std::string AnimTrigger = "Shoot";
    // Held true on the hands' animator while the weapon is held.
    std::string AnimStateKey = "HoldingGun";
};

}  // namespace Ondravex::Weapon
