#pragma once
// The saved record of placed decorations ("Decorations1.0"): one entry per
// decoration, in placement order, with its pose local to its surface.

#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"
#include "engine/json/math_traits.hpp"
#include "engine/math/vector3.hpp"

namespace Ondravex::Decoration {

struct DecorationObjectData {
    std::string ItemKey;
    std::string SurfaceKey;
    // Local to the surface.
    engine::Vector3 Position;
    // Local Euler angles, degrees.
    engine::Vector3 Rotation;

    friend bool operator==(const DecorationObjectData&, const DecorationObjectData&) = default;
};
ENGINE_FIELDS(DecorationObjectData, ItemKey, SurfaceKey, Position, Rotation)

class DecorationData final : public Data::JsonRecord<DecorationData> {
public:
    std::string_view Key() const override { return "Decorations1.0"; }
    std::string Name() const override;

    std::vector<DecorationObjectData> DecorationObjects;
};
ENGINE_FIELDS(DecorationData, DecorationObjects)

}  // namespace Ondravex::Decoration
