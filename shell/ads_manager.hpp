#pragma once
// A thin scene wrapper of the mobile advertising service: starts it with the
// game's advertisement settings (content, ads/settings.json), and shows
// interstitials, the banner and rewarded videos. Every answer of the service
// is bound to this component, so one that comes after it is gone is dropped.

#include <functional>

#include "engine/ads/advertising.hpp"
#include "engine/object/behaviour.hpp"

class AdsManager : public engine::Behaviour {
public:
    using RewardCallback = std::function<void()>;

    // True only once the service has answered that it is ready.
    bool Initialized = false;

    // Registers itself in Instance, replacing an earlier entry, and starts the service.
    void Start() override;

    void ShowInterstitial();
    // At the bottom, fitted to the screen's width; only once Initialized.
    void ShowBanner();
    void HideBanner();
    // Asked whether or not Initialized: the service answers a request it
    // cannot serve as incomplete. onRewarded runs once, and only when the
    // video was watched to its end.
    void ShowRewardedVideo(RewardCallback onRewarded = {});

    // The service's answers.
    void OnInitialized(engine::InitializationStatus status);
    void CompleteMethod(bool completed);
};
