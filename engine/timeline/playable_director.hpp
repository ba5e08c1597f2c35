#pragma once
// Plays a timeline asset. A stand-in until the timeline facility exists: it
// keeps the asset it is given, runs its clock over the asset's length in
// scaled frame time, and tells `stopped` when playing ends, which is all its
// callers can observe for now.
//
// `stopped` is an Event: its listeners are bound to their targets (authored
// ones) or to an owner, so none outlives what it calls, and a listener may
// destroy the director (or its object) from inside the call.

#include <string>
#include <utility>

#include "engine/assets/asset.hpp"
#include "engine/event/event.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class TimelineAsset : public Asset {
public:
    TimelineAsset() = default;
    TimelineAsset(std::string assetName, double lengthSeconds)
        : Asset(std::move(assetName)), duration(lengthSeconds) {}

    // Seconds from its start to its end.
    double duration = 0;
};

class PlayableDirector : public Behaviour {
public:
    PlayableDirector() = default;
    // A copy has the same asset and authored listeners, and has not played.
    PlayableDirector(const PlayableDirector& other)
        : Behaviour(other), playableAsset(other.playableAsset), stopped(other.stopped) {}

    Ref<TimelineAsset> playableAsset;
    // Raised when playing ends: the clock reached the asset's end, or Stop
    // was called while it played. Not raised by a disable or a destroy.
    Event<> stopped;

    // Plays on from where the clock stands (the start, after a Stop or an end).
    void Play() { playing_ = true; }
    // Back to the start; raises `stopped` when it was playing.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the asset.
    double time() const { return time_; }

    void Update() override;

private:
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
