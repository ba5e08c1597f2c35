#include "sound/ox_sound_controller.hpp"

#include "sound/sound_manager.hpp"

namespace Ondravex::Sounds {

void OXSoundController::Update() {
    // A later scene's copy runs one frame before it is gone; its sliders must
    // not overwrite the live controller's volumes.
    if (SoundManager::singleton.Get() != this) return;
    if (MVol != lastMVol_) {
        lastMVol_ = MVol;
        SoundManager::SetBackgroundMusicVolume(MVol);
    }
    if (SVol != lastSVol_) {
        lastSVol_ = SVol;
        SoundManager::SetSoundVolume(SVol);
    }
}

}  // namespace Ondravex::Sounds
