#pragma once
// The ready-made sound controller of our scenes: two authored volume sliders,
// music and sound, pushed to the facade on the first frame and whenever
// either changes while the game runs.

#include "sound/sound_controller.hpp"

namespace Ondravex::Sounds {

class OXSoundController : public SoundController {
public:
    // Authored, 0 to 1.
    float MVol = 1;
    float SVol = 1;

    void Update() override;

private:
    // 0, so the first frame pushes both.
    float lastMVol_ = 0;
    float lastSVol_ = 0;
};

}  // namespace Ondravex::Sounds
