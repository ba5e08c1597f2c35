#pragma once
// The mobile advertising service as the game sees it: initialisation,
// interstitials, a banner and rewarded videos, over a back end
// (ads_backend.hpp) that is the simulated network unless one is installed.
//
// Answers:
// - Every request that takes an answer gets exactly one, on the game thread,
//   at the frame's answer step (after input, before the fixed steps) of a
//   later frame; never inside the request, not even a refusal.
// - A request the back end does not answer within the settings'
//   answerTimeoutSeconds of real time is answered as failed; an answer that
//   comes after that is dropped.
// - A refused request is answered as failed at the next answer step, with a
//   warning in the log: any request before initialisation has succeeded, and
//   a full-screen show (interstitial or rewarded video) while another one is
//   on screen. The one on screen still gets its own answer.
// - Every answer is bound to the owner passed with the request: once the
//   owner is destroyed the answer is dropped without a call (and its callback
//   released at the next answer step). A request keeps its place until it is
//   answered, so a video still on screen keeps the next one out even after
//   its requester is gone. A callback may destroy its owner or make new
//   requests; those are answered on later frames.
// - Reset (the engine's test reset) drops every request without a call.
//   Installing another back end answers the requests under way as failed.
//
// Nothing here throws; nothing is logged of the settings' keys and unit ids.

#include <functional>
#include <memory>

#include "engine/ads/ads_backend.hpp"
#include "engine/ads/ads_settings.hpp"

namespace engine {

class Object;

enum class InitializationStatus { Ready, Failed };
enum class AdLoadResult { Loaded, Failed };
enum class InterstitialResult { Closed, Failed };
enum class RewardResult { Earned, Skipped, Failed };

class Advertising {
public:
    using InitializedCallback = std::function<void(InitializationStatus)>;
    using LoadedCallback = std::function<void(AdLoadResult)>;
    using InterstitialCallback = std::function<void(InterstitialResult)>;
    using RewardCallback = std::function<void(RewardResult)>;

    // Starts the service. Once it is ready, a later call is answered Ready
    // without asking the back end again; while it is starting, a later call
    // shares the first one's answer. The first call's settings hold until the
    // service is reset or its back end replaced; after a failure a new call
    // starts over with its own.
    static void Initialize(const AdsSettings& settings, const Object& owner,
                           InitializedCallback onInitialized);
    static bool IsInitialized();

    static void LoadInterstitial(const Object& owner, LoadedCallback onLoaded);
    static bool IsInterstitialReady();
    // Answered once it has been closed. Without a callback nobody is told,
    // but the interstitial still counts as on screen until then.
    static void ShowInterstitial(const Object& owner, InterstitialCallback onClosed);
    static void ShowInterstitial();

    // Refused (with a warning) before initialisation. Asking again at the same
    // placement changes nothing; at another it moves the banner.
    static void ShowBanner(BannerPosition position = BannerPosition::Bottom,
                           BannerSize size = BannerSize::Adaptive);
    static void HideBanner();
    // True once the back end has put the banner up, until it is hidden.
    static bool IsBannerShown();

    static void LoadRewardedVideo(const Object& owner, LoadedCallback onLoaded);
    static bool IsRewardedVideoReady();
    // With no video loaded the back end loads one first; a video that cannot
    // be loaded is answered Failed.
    static void ShowRewardedVideo(const Object& owner, RewardCallback onResult);

    // Null installs the default, a SimulatedAdsBackend with its default setup.
    // The service starts over uninitialised, with no banner.
    static void SetBackend(std::unique_ptr<AdsBackend> backend);
    static AdsBackend& backend();

    // The frame loop only: collects the back end's answers, answers what timed
    // out, and calls the callbacks of every settled request in request order.
    static void DeliverAnswers();
    // Drops every request without a call and goes back to the default back end.
    static void Reset();
};

}  // namespace engine
