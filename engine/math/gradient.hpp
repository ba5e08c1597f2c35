#pragma once
// A colour ramp over 0..1 from separate colour and alpha keys: line renderer
// tints, particle colour over life. At most 8 keys of each kind, as authored
// content is limited to; a longer list is refused with a logged error.

#include <span>
#include <vector>

#include "engine/math/color.hpp"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha is ignored; the alpha keys give it
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // each key's value holds from the previous key up to its own time
};

class Gradient {
public:
    static constexpr std::size_t kMaxKeys = 8;

    // Opaque white from start to end.
    Gradient();

    // t is clamped to [0, 1]. With no colour keys the colour is white; with no
    // alpha keys the alpha is 1.
    Color Evaluate(float t) const;

    // Keys are kept sorted by time. Refused as a whole (false, logged, old keys
    // kept) when either list holds more than kMaxKeys.
    bool SetKeys(std::span<const GradientColorKey> colorKeys,
                 std::span<const GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
