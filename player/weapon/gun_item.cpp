/*
 * Makes the gun type known to items files and reads its firing values after those of the weapon it
 * extends.
 */
#include "player/weapon/gun_item.hpp"

#include <fmt/format.h>

#include "engine/assets/content_reader.hpp"
#include "storage/item_content.hpp"

namespace Ondravex::Weapon {

namespace {

const Storage::ItemTypeRegistration<OXGunItem> kRegistration("OXGunItem");

}  // namespace

void GunItem::ReadContent(engine::ContentReader& entry) {
    WeaponItem::ReadContent(entry);
    ShootForce = entry.Optional<float>("ShootForce", ShootForce);
    // Held in a local until checked: with 0 in the file, ReloadDelay keeps its earlier value, 1 by
    // default.
    const float reloadDelay = entry.Optional<float>("ReloadDelay", ReloadDelay);
    ReloadSpeed = entry.Optional<float>("ReloadSpeed", ReloadSpeed);
    // The animators run at its inverse.
    if (reloadDelay <= 0) {
        entry.Fail("ReloadDelay", fmt::format("must be above 0, found {}", reloadDelay));
        return;
    }
    ReloadDelay = reloadDelay;
}

}  // namespace Ondravex::Weapon
