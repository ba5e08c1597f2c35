#pragma once
// The advertising network on our builds: nothing is fetched or shown. Every
// request comes to the outcome chosen for it, a set number of frames after it
// was made; tests and the program's --ads options choose both.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ads/ads_backend.hpp"

namespace engine {

// What every advertisement request comes to:
//   Watched  loads succeed, shows run to their end (a rewarded video earns)
//   Skipped  loads succeed, shows are closed early (a rewarded video earns nothing)
//   NoFill   loads, shows and banners fail: the network had nothing to offer
//   Silent   nothing is ever answered (the service's timeout answers instead)
enum class SimulatedAdOutcome { Watched, Skipped, NoFill, Silent };

// "watched", "skipped", "no-fill", "silent": the names the --ads option takes.
std::string_view ToString(SimulatedAdOutcome outcome);
// Exactly those names; nothing for any other text.
std::optional<SimulatedAdOutcome> ParseSimulatedAdOutcome(std::string_view name);

// What initialisation comes to, apart from the advertisements.
enum class SimulatedInitialization { Ready, Failed, Silent };

struct SimulatedAdsConfig {
    SimulatedAdOutcome outcome = SimulatedAdOutcome::Watched;
    SimulatedInitialization initialization = SimulatedInitialization::Ready;
    // Frames from a request to its answer; fewer than 1 counts as 1, so an
    // answer never comes in the frame that asked.
    int latencyFrames = kDefaultLatencyFrames;

    static constexpr int kDefaultLatencyFrames = 30;
};

class SimulatedAdsBackend final : public AdsBackend {
public:
    SimulatedAdsBackend() = default;
    explicit SimulatedAdsBackend(SimulatedAdsConfig config) : config_(config) {}

    // For requests made from now on; those under way keep what they were given.
    void SetConfig(SimulatedAdsConfig config) { config_ = config; }
    const SimulatedAdsConfig& config() const { return config_; }

    // The banner on the simulated screen, once its show has been answered.
    std::optional<BannerPlacement> bannerOnScreen() const { return bannerOnScreen_; }

    void Initialize(const AdsSettings& settings, AdsRequestId request) override;
    void LoadInterstitial(AdsRequestId request) override;
    void ShowInterstitial(AdsRequestId request) override;
    void ShowBanner(BannerPlacement placement, AdsRequestId request) override;
    void HideBanner() override;
    void LoadRewardedVideo(AdsRequestId request) override;
    void ShowRewardedVideo(AdsRequestId request) override;
    void TakeAnswers(std::vector<AdsAnswer>& answers) override;

private:
    struct Due {
        AdsAnswer answer;
        std::int64_t frame = 0;
        // Set for a banner show: where it appears once answered.
        std::optional<BannerPlacement> banner;
    };
    // Queues the answer unless the outcome is silence.
    void Answer(AdsRequestId request, std::optional<AdOutcome> outcome,
                std::optional<BannerPlacement> banner = std::nullopt);
    std::optional<AdOutcome> LoadOutcome() const;

    SimulatedAdsConfig config_;
    std::vector<Due> due_;
    std::optional<BannerPlacement> bannerOnScreen_;
};

}  // namespace engine
