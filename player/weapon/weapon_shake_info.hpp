#pragma once
// How hard a shot shakes the camera: noise amplitude and frequency, held for
// a duration, then faded out.

namespace Ondravex::Weapon {

struct WeaponShakeInfo {
    WeaponShakeInfo(float amplitude, float frequency, float duration, float fadeOut)
        : Amplitude(amplitude), Frequency(frequency), Duration(duration), FadeOut(fadeOut) {}

    float Amplitude;
    float Frequency;
    float Duration;
    float FadeOut;
};

}  // namespace Ondravex::Weapon
