#pragma once
// The ears of the game: one volume over every source, and a pause that holds
// every playing source where it is (they still count as playing).

namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
