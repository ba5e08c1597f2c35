#pragma once
// The gun's prefabs by name: the visual the hands show, its bullet, the
// impact burst, and the splinters or chunks of a broken crate.

#include <string_view>

namespace Gorlanveil::WeaponPrefabs {

inline constexpr std::string_view kGunVisual = "GunVisual";
inline constexpr std::string_view kGunBullet = "GunBullet";
inline constexpr std::string_view kGunImpact = "GunImpactFX";
inline constexpr std::string_view kCrateSplinters = "CrateSplinters";
inline constexpr std::string_view kCrateFracture = "CrateFracture";

}  // namespace Gorlanveil::WeaponPrefabs
