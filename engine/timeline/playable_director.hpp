#pragma once
// Plays a timeline asset. A stand-in until the timeline facility exists: it
// keeps the asset it is given and whether it was asked to play, which is all
// its callers can observe for now.

#include "engine/assets/asset.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class TimelineAsset : public Asset {};

class PlayableDirector : public Behaviour {
public:
    PlayableDirector() = default;
    // A copy has the same asset and has not played.
    PlayableDirector(const PlayableDirector& other) : Behaviour(other), playableAsset(other.playableAsset) {}

    Ref<TimelineAsset> playableAsset;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace engine
