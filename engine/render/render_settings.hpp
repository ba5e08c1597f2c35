#pragma once
// The scene's environment as the front end draws it: the ambient light that
// reaches every surface, and the sky behind everything, drawn as its
// material's plain colour.

#include "engine/math/color.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"

namespace engine {

class RenderSettings {
public:
    static constexpr Color kDefaultAmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    // What shows where no sky material is set.
    static constexpr Color kDefaultSkyColor{0.19f, 0.30f, 0.47f, 1.0f};

    static inline Color ambientLight = kDefaultAmbientLight;
    static inline Ref<Material> skybox;

    // The sky material's colour, or the default while there is none (or it is gone).
    static Color skyColor();

    static void Reset();
};

}  // namespace engine
