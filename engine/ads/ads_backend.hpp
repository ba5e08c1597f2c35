#pragma once
// The advertising network behind the Advertising service: the simulated one
// (simulated_ads_backend.hpp) on our builds, a device's network client where
// one exists. The service numbers every request; the back end answers a
// request at most once, by its number, whenever it likes. It never calls
// back: the service collects the answers once a frame on the game thread, so a
// back end whose network answers on another thread queues them until then.

#include <cstdint>
#include <vector>

#include "engine/ads/ads_settings.hpp"

namespace engine {

using AdsRequestId = std::uint64_t;

// How a request ended, as the back end saw it. For a load or a banner,
// Completed means the advertisement is there; for a full-screen show, that it
// was shown to its end (for a rewarded video: the reward was earned), and
// Skipped that it was closed early.
enum class AdOutcome { Completed, Skipped, Failed };

struct AdsAnswer {
    AdsRequestId request = 0;
    AdOutcome outcome = AdOutcome::Failed;

    friend bool operator==(const AdsAnswer&, const AdsAnswer&) = default;
};

enum class BannerPosition { Top, Bottom };
// Adaptive fits the screen's width; Standard is the network's fixed strip.
enum class BannerSize { Standard, Adaptive };

struct BannerPlacement {
    BannerPosition position = BannerPosition::Bottom;
    BannerSize size = BannerSize::Adaptive;

    friend bool operator==(const BannerPlacement&, const BannerPlacement&) = default;
};

class AdsBackend {
public:
    virtual ~AdsBackend() = default;

    // The settings hold for every later request.
    virtual void Initialize(const AdsSettings& settings, AdsRequestId request) = 0;
    virtual void LoadInterstitial(AdsRequestId request) = 0;
    virtual void ShowInterstitial(AdsRequestId request) = 0;
    // Answered once the banner is up (or could not be); showing again moves it.
    virtual void ShowBanner(BannerPlacement placement, AdsRequestId request) = 0;
    // Takes the banner down; a show not yet answered is dropped.
    virtual void HideBanner() = 0;
    virtual void LoadRewardedVideo(AdsRequestId request) = 0;
    // Shows the loaded video, loading one first when none is.
    virtual void ShowRewardedVideo(AdsRequestId request) = 0;

    // Appends the answers that have come in since the last call, in the order
    // they came. Once a frame, on the game thread.
    virtual void TakeAnswers(std::vector<AdsAnswer>& answers) = 0;
};

}  // namespace engine
