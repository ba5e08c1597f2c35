/*
 * Turns each request into an entry with a due frame, kept in one list until it is collected. The
 * request methods pick an outcome from the current config and pass it to Answer, which stamps the
 * frame. TakeAnswers hands over what has come due and removes it from the list. The banner on the
 * simulated screen changes only when its answer is collected or when it is hidden.
 */
#include "engine/ads/simulated_ads_backend.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/time/time.hpp"

namespace engine {

namespace {

// Both conversions read this table, so an outcome without a row prints as "unknown" and cannot be
// parsed.
constexpr std::array kOutcomeNames{
    std::pair{SimulatedAdOutcome::Watched, std::string_view("watched")},
    std::pair{SimulatedAdOutcome::Skipped, std::string_view("skipped")},
    std::pair{SimulatedAdOutcome::NoFill, std::string_view("no-fill")},
    std::pair{SimulatedAdOutcome::Silent, std::string_view("silent")},
};

}  // namespace

std::string_view ToString(SimulatedAdOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames)
        if (value == outcome) return name;
    return "unknown";
}

std::optional<SimulatedAdOutcome> ParseSimulatedAdOutcome(std::string_view name) {
    for (const auto& [value, text] : kOutcomeNames)
        if (text == name) return value;
    return std::nullopt;
}

void SimulatedAdsBackend::Initialize(const AdsSettings& /*settings*/, AdsRequestId request) {
    switch (config_.initialization) {
        case SimulatedInitialization::Ready:
            Answer(request, AdOutcome::Completed);
            break;
        case SimulatedInitialization::Failed:
            Answer(request, AdOutcome::Failed);
            break;
        case SimulatedInitialization::Silent:
            break;
    }
}

// Shared by loads, interstitial shows and banners, for which watched and skipped come to the same.
// An empty result makes Answer queue nothing.
std::optional<AdOutcome> SimulatedAdsBackend::LoadOutcome() const {
    switch (config_.outcome) {
        case SimulatedAdOutcome::Watched:
        case SimulatedAdOutcome::Skipped:
            return AdOutcome::Completed;
        case SimulatedAdOutcome::NoFill:
            return AdOutcome::Failed;
        case SimulatedAdOutcome::Silent:
            break;
    }
    return std::nullopt;
}

void SimulatedAdsBackend::LoadInterstitial(AdsRequestId request) {
    Answer(request, LoadOutcome());
}

// An interstitial has no reward: closing it early is closing it.
void SimulatedAdsBackend::ShowInterstitial(AdsRequestId request) {
    Answer(request, LoadOutcome());
}

void SimulatedAdsBackend::ShowBanner(BannerPlacement placement, AdsRequestId request) {
    // A banner show still waiting is dropped, so an earlier placement cannot come up after a later
    // one.
    std::erase_if(due_, [](const Due& due) { return due.banner.has_value(); });
    Answer(request, LoadOutcome(), placement);
}

void SimulatedAdsBackend::HideBanner() {
    // Without this, a show still waiting for its frame would put the banner back up after it was
    // hidden.
    std::erase_if(due_, [](const Due& due) { return due.banner.has_value(); });
    bannerOnScreen_.reset();
}

void SimulatedAdsBackend::LoadRewardedVideo(AdsRequestId request) {
    Answer(request, LoadOutcome());
}

void SimulatedAdsBackend::ShowRewardedVideo(AdsRequestId request) {
    switch (config_.outcome) {
        case SimulatedAdOutcome::Watched:
            Answer(request, AdOutcome::Completed);
            break;
        case SimulatedAdOutcome::Skipped:
            Answer(request, AdOutcome::Skipped);
            break;
        case SimulatedAdOutcome::NoFill:
            Answer(request, AdOutcome::Failed);
            break;
        case SimulatedAdOutcome::Silent:
            break;
    }
}

void SimulatedAdsBackend::TakeAnswers(std::vector<AdsAnswer>& answers) {
    const std::int64_t now = Time::frameCount();
    bool taken = false;
    for (const Due& due : due_) {
        // Due frames need not be in list order, since SetConfig may shorten the latency: asked in
        // frame 10 with 30 frames is due at 40, asked in frame 12 with 5 is due at 17.
        if (due.frame > now) continue;
        answers.push_back(due.answer);
        if (due.banner) {
            // A failed show also clears a banner that was already up.
            bannerOnScreen_ =
                due.answer.outcome == AdOutcome::Completed ? due.banner : std::nullopt;
        }
        taken = true;
    }
    // The same test against the same frame as in the loop, so exactly the entries handed over are
    // removed.
    if (taken) std::erase_if(due_, [now](const Due& due) { return due.frame <= now; });
}

void SimulatedAdsBackend::Answer(AdsRequestId request, std::optional<AdOutcome> outcome,
                                 std::optional<BannerPlacement> banner) {
    if (!outcome) return;
    due_.push_back(Due{.answer = {.request = request, .outcome = *outcome},
                       .frame = Time::frameCount() + std::max(config_.latencyFrames, 1),
                       .banner = banner});
}

}  // namespace engine
