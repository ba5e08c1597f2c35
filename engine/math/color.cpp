/*
 * Converts colours between RGB and HSV, treating hue as a circle of six sectors scaled to 0..1.
 * RGBToHSV works from the largest channel to a position on that circle, and HSVToRGB goes from the
 * position back to channels.
 */
#include "engine/math/color.hpp"

#include <cmath>

namespace engine {

void Color::RGBToHSV(Color rgb, float& hue, float& saturation, float& value) {
    const float maxChannel = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float minChannel = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float range = maxChannel - minChannel;
    value = maxChannel;
    saturation = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    if (range <= 0.0f) {
        hue = 0.0f;
        return;
    }
    // Sixths of the hue circle, counted from red through yellow, green, cyan, blue, magenta.
    float sixths = 0.0f;
    if (maxChannel == rgb.r) {
        sixths = (rgb.g - rgb.b) / range;
    } else if (maxChannel == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    }
    // Red with more blue than green lands below 0 and has to wrap: (1, 0, 0.5) gives -0.5 sixths,
    // so the hue is about 0.917.
    hue = Mathf::Repeat(sixths / 6.0f, 1.0f);
    if (hue >= 1.0f) hue = 0.0f;
}

Color Color::HSVToRGB(float hue, float saturation, float value) {
    if (saturation <= 0.0f) return {value, value, value, 1.0f};
    const float sixths = Mathf::Repeat(hue, 1.0f) * 6.0f;
    const float sector = std::floor(sixths);
    // Across a sector p is the lowest channel, while q falls and t rises with f.
    const float f = sixths - sector;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    // Repeat can return exactly 1, which makes the sector 6; the remainder brings it back to 0.
    switch (static_cast<int>(sector) % 6) {
        case 0:
            return {value, t, p, 1.0f};
        case 1:
            return {q, value, p, 1.0f};
        case 2:
            return {p, value, t, 1.0f};
        case 3:
            return {p, q, value, 1.0f};
        case 4:
            return {t, p, value, 1.0f};
        default:
            return {value, p, q, 1.0f};
    }
}

}  // namespace engine
