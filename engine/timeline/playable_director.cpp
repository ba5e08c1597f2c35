#include "engine/timeline/playable_director.hpp"

#include "engine/time/time.hpp"

namespace engine {

void PlayableDirector::Stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    time_ = 0;
    // Last: a listener may destroy this director.
    if (wasPlaying) stopped.Invoke();
}

void PlayableDirector::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    // A director with no asset has nothing to play and ends at once.
    const TimelineAsset* asset = playableAsset.Get();
    if (time_ >= (asset != nullptr ? asset->duration : 0.0)) Stop();
}

}  // namespace engine
