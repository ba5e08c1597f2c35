#pragma once
// Decoration content: the placed objects the decoration items name (each
// root carries its collider and the "Decorations" tag, with a visual below
// it), and the materials of previews and placed decorations.

#include <string_view>

#include "engine/render/material.hpp"

namespace Gorlanveil::DecorationPrefabs {

inline constexpr std::string_view kWoodenCrate = "Decoration_WoodenCrate";
inline constexpr std::string_view kSeaPainting = "Decoration_SeaPainting";
inline constexpr std::string_view kHangingLantern = "Decoration_HangingLantern";

inline constexpr std::string_view kValidMaterial = "Decoration_Valid";
// Red: the preview may not be placed there, or the aimed decoration would go.
inline constexpr std::string_view kInvalidMaterial = "Decoration_Invalid";
inline constexpr std::string_view kPlacedMaterial = "Decoration_Placed";

// The material asset of that name, made the first time it is asked for.
engine::Material& ValidMaterial();
engine::Material& InvalidMaterial();
engine::Material& PlacedMaterial();

}  // namespace Gorlanveil::DecorationPrefabs
