#pragma once
// A weapon that fires bullets. In an items file, under the type tag
// "OXGunItem", a weapon item's members plus (each optional):
//   "ShootForce": 3000, "ReloadDelay": 1, "ReloadSpeed": 1

#include "player/weapon/weapon_item.hpp"

namespace Ondravex::Weapon {

class GunItem : public Storage::ItemClass<GunItem, WeaponItem> {
public:
    void ReadContent(engine::ContentReader& entry) override;

    // The push along the barrel over one physics step, newtons.
    float ShootForce = 3000;
    // Seconds; the animators get its inverse as a speed.
    float ReloadDelay = 1;
    float ReloadSpeed = 1;
};

class OXGunItem : public Storage::ItemClass<OXGunItem, GunItem> {};

}  // namespace Ondravex::Weapon
