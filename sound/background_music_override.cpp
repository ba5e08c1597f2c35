#include "sound/background_music_override.hpp"

#include "sound/sound_manager.hpp"

namespace Ondravex::Sounds {

void BackgroundMusicOverride::Awake() {
    // Expected in the first scene, so not worth the facade's warning.
    if (SoundManager::singleton.Get() == nullptr) return;
    SoundManager::OverrideBackgroundMusics(BackgroundMusics);
}

}  // namespace Ondravex::Sounds
