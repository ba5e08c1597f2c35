/*
 * An empty key returns before the sound manager is reached; otherwise in3D chooses, and flat
 * playback ignores the position.
 */
#include "player/player_sound.hpp"

#include "sound/sound_manager.hpp"

namespace Ondravex::PlayerController {

void PlayPlayerSound(std::string_view key, engine::Vector3 position, bool in3D, float volume) {
    if (key.empty()) return;
    if (in3D) {
        Sounds::SoundManager::PlayAt(key, position, volume);
    } else {
        Sounds::SoundManager::Play(key, volume);
    }
}

}  // namespace Ondravex::PlayerController
