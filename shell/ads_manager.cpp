/*
 * Passes calls on to the advertising service and takes its answers back through callbacks. Start
 * hands over the settings, and OnInitialized later opens the gate that ShowInterstitial and
 * ShowBanner check. A rewarded video reports to CompleteMethod before the caller's reward runs.
 */
#include "shell/ads_manager.hpp"

#include <memory>
#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "shell/game_ads_settings.hpp"

void AdsManager::Start() {
    Instance::Set(*this);
    engine::Advertising::Initialize(
        Gorlanveil::LoadAdsSettings(), *this,
        [this](engine::InitializationStatus status) { OnInitialized(status); });
}

void AdsManager::OnInitialized(engine::InitializationStatus status) {
    // After a failure Initialized stays false, so interstitial and banner calls do nothing.
    if (status != engine::InitializationStatus::Ready) {
        engine::Log::Warning("Mobile Ads Failed To Initialize", this);
        return;
    }
    Initialized = true;
    engine::Log::Info("Mobile Ads Initialized", this);
}

void AdsManager::ShowInterstitial() {
    if (Initialized) engine::Advertising::ShowInterstitial();
}

void AdsManager::ShowBanner() {
    if (Initialized)
        engine::Advertising::ShowBanner(engine::BannerPosition::Bottom,
                                        engine::BannerSize::Adaptive);
}

void AdsManager::HideBanner() {
    engine::Advertising::HideBanner();
}

void AdsManager::ShowRewardedVideo(RewardCallback onRewarded) {
    // The lambda is mutable because it empties its own captured callback when the answer arrives.
    engine::Advertising::ShowRewardedVideo(
        *this, [this, onRewarded = std::move(onRewarded)](engine::RewardResult result) mutable {
            const bool completed = result == engine::RewardResult::Earned;
            CompleteMethod(completed);
            // Moved out, so that the reward can be granted only this once.
            RewardCallback reward = std::exchange(onRewarded, nullptr);
            // The callback may be empty, as it is by default, and calling an empty std::function
            // throws.
            if (completed && reward) reward();
        });
}

void AdsManager::CompleteMethod(bool completed) {
    engine::Log::Info(completed ? "Reward Completed" : "Reward Incomplete", this);
}
