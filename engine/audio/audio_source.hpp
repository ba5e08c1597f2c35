#pragma once
// A sound playing from an object: one clip at a volume and pitch, once or
// looped, placed by its object's transform. The mixer moves playback on
// each frame by unscaled frame time times the pitch; a source that does not
// loop stops by itself when its clip ends.
//
// Play, Pause, UnPause and Stop:
//   - Play on a stopped source starts at `time()` (0 unless set since it
//     stopped); on a paused source it resumes where it paused; on a playing
//     source it starts the clip again from 0.
//   - Pause holds the position; UnPause (or Play) resumes it.
//   - Stop, the end of a clip, disabling the source or deactivating its
//     object rewind to 0.
// Play without a clip, with a clip of no length, or on a disabled source (or
// one on an inactive object) warns and does nothing. With playOnAwake a source
// starts each time it is enabled. A copy (Instantiate) keeps the clip and
// settings and starts stopped at 0.

#include <cstdint>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/vector3.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Plays the clip once from a new object "One shot audio" at the point
    // (fully positional), which destroys itself when the clip ends or is stopped.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    AudioClip* clip() const { return clip_.Get(); }
    // A different clip stops the source.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    // 0 is flat (2D), 1 fully positional; clamped to 0..1.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);

    // Playback rate; below 0 it holds the position.
    float pitch = 1;
    bool loop = false;
    float dopplerLevel = 1;
    bool playOnAwake = true;
    // Silences the source without stopping it.
    bool mute = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // False while paused.
    bool isPlaying() const { return state_ == PlayState::Playing; }

    // Playback position in seconds; set, it is clamped to the clip.
    float time() const { return time_; }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    enum class PlayState : uint8_t { Stopped, Playing, Paused };

    // The mixer: moves playback on by seconds of frame time.
    void Advance(float seconds);
    void Rewind();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float spatialBlend_ = 0;
    float time_ = 0;
    PlayState state_ = PlayState::Stopped;
    bool registered_ = false;
    bool oneShot_ = false;
};

}  // namespace engine
