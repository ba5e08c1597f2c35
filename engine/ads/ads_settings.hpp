#pragma once
// What the advertising service is started with. The keys and unit ids are
// issued by the advertising network for this build of the game: they come
// from the game's settings, never from code, and are never written to the log.

#include <string>

namespace engine {

struct AdsSettings {
    std::string appKey{};
    std::string interstitialUnitId{};
    std::string bannerUnitId{};
    std::string rewardedVideoUnitId{};
    // Seconds of real time after which a request the back end has not
    // answered is answered as failed. Real time, because the game may stand at
    // a time scale of 0 while an advertisement covers it; long enough for a
    // full video, since an answer that comes later is dropped.
    float answerTimeoutSeconds = kDefaultAnswerTimeoutSeconds;

    static constexpr float kDefaultAnswerTimeoutSeconds = 120;
};

}  // namespace engine
