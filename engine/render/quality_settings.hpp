#pragma once
// The renderer's quality knobs the game sets at run time.

namespace engine {

class QualitySettings {
public:
    static constexpr float kDefaultLodBias = 1.0f;

    // Scales every LOD group's transition distances: above 1 keeps detail
    // further away.
    static float lodBias;

    static void Reset();
};

}  // namespace engine
