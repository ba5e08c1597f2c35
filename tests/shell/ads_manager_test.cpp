/*
 * Drives the ads manager against a simulated network that answers a fixed number of frames after a
 * request. The fixture hands the network to the advertising service, creates the manager and runs
 * frames; each test then makes requests and steps past the latency. Results are read from the
 * network's own view of the screen, the service's state, the lines the manager logs and a counter
 * raised by the reward callback.
 */
#include "shell/ads_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "engine/ads/simulated_ads_backend.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "shell/game_ads_settings.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::Advertising;
using engine::SimulatedAdOutcome;
using engine::SimulatedAdsBackend;
using engine::SimulatedAdsConfig;
using engine::SimulatedInitialization;

// Frames between a request and the network's answer. Tests that await one answer run kLatency + 1
// = 4 frames, one more than the delay.
constexpr int kLatency = 3;

class AdsManagerTest : public testing_support::EngineTest {
protected:
    AdsManagerTest() { engine::SetContentFolder(GORLANVEIL_CONTENT_DIR); }
    ~AdsManagerTest() override { engine::SetContentFolder({}); }

    // The simulated network as configured, and a manager that has started it.
    AdsManager& Start(SimulatedAdsConfig config) {
        // Overrides whatever the caller passed, so a case names only the fields it is about and
        // the frame counts in the tests stay valid.
        config.latencyFrames = kLatency;
        auto backend = std::make_unique<SimulatedAdsBackend>(config);
        // The pointer is taken before the move, because the service owns the backend from then on.
        // Each Start points it at the newest network.
        network = backend.get();
        Advertising::SetBackend(std::move(backend));
        AdsManager& manager = engine::GameObject::Create("Ads").AddComponent<AdsManager>();
        // One frame lets the manager begin the initialization but is shorter than the latency, so
        // callers still find it uninitialised.
        RunFrames(1);
        return manager;
    }
    // Brings the manager past a successful initialization: one frame in Start and four more here.
    AdsManager& StartReady() {
        AdsManager& manager = Start({});
        RunFrames(kLatency + 1);
        EXPECT_TRUE(manager.Initialized);
        return manager;
    }
    // The answers the manager wrote, in order.
    std::vector<std::string> Answers() const {
        // Keeps just the info lines containing "Reward", which leaves out others such as the
        // initialization message. Lines from before the last log.Clear() are not seen.
        std::vector<std::string> answers;
        for (const std::string& line : log.Messages(engine::LogLevel::Info))
            if (line.find("Reward") != std::string::npos) answers.push_back(line);
        return answers;
    }

    SimulatedAdsBackend* network = nullptr;
};

TEST_F(AdsManagerTest, CountsAsInitialisedOnlyOnceTheServiceSaysSo) {
    struct Case {
        SimulatedInitialization answer;
        bool initialized;
        bool logged;
    };
    // A refusal and a silence must look the same from outside: not initialised and nothing logged.
    for (const Case& c : {Case{SimulatedInitialization::Ready, true, true},
                          Case{SimulatedInitialization::Failed, false, false},
                          Case{SimulatedInitialization::Silent, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        log.Clear();
        AdsManager& manager = Start({.initialization = c.answer});
        EXPECT_EQ(Instance::Get<AdsManager>(), &manager);
        EXPECT_FALSE(manager.Initialized);
        RunFrames(kLatency + 1);
        EXPECT_EQ(manager.Initialized, c.initialized);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Mobile Ads Initialized"), c.logged);
        // Removed within the case, so that the next manager is the one the registry returns.
        engine::DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(AdsManagerTest, TheBannerGoesUpAtTheBottomAndHidingTakesItDown) {
    AdsManager& manager = StartReady();
    manager.ShowBanner();
    RunFrames(kLatency + 1);
    // An assertion, because the next line dereferences the optional. Showing and hiding each take
    // the latency too, hence the wait after both calls.
    ASSERT_TRUE(network->bannerOnScreen().has_value());
    EXPECT_EQ(*network->bannerOnScreen(), (engine::BannerPlacement{engine::BannerPosition::Bottom,
                                                                   engine::BannerSize::Adaptive}));
    EXPECT_TRUE(Advertising::IsBannerShown());
    manager.HideBanner();
    RunFrames(kLatency + 1);
    EXPECT_FALSE(network->bannerOnScreen().has_value());
    EXPECT_FALSE(Advertising::IsBannerShown());
}

TEST_F(AdsManagerTest, NothingIsShownBeforeTheServiceIsReady) {
    // A silent network never reports ready, so the manager stays uninitialised however many frames
    // pass.
    AdsManager& manager = Start({.initialization = SimulatedInitialization::Silent});
    manager.ShowBanner();
    manager.ShowInterstitial();
    RunFrames(kLatency + 1);
    EXPECT_FALSE(network->bannerOnScreen().has_value());
    // Neither was even asked for, so the service had nothing to refuse.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Each outcome of the network, watched over the service's whole timeout: one
// answer at most, and the reward only for a video watched to its end.
TEST_F(AdsManagerTest, ARewardedVideoAnswersOnceAndRewardsOnlyWhenWatched) {
    using Lines = std::vector<std::string>;
    struct Case {
        SimulatedAdOutcome outcome;
        Lines soon;
        Lines atLast;
        int rewards;
    };
    const Case cases[] = {
        {SimulatedAdOutcome::Watched, {"Reward Completed"}, {"Reward Completed"}, 1},
        {SimulatedAdOutcome::Skipped, {"Reward Incomplete"}, {"Reward Incomplete"}, 0},
        {SimulatedAdOutcome::NoFill, {"Reward Incomplete"}, {"Reward Incomplete"}, 0},
        // Never answered: the service's timeout answers it as failed.
        {SimulatedAdOutcome::Silent, {}, {"Reward Incomplete"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.outcome)));
        log.Clear();
        AdsManager& manager = StartReady();
        // Changed only after the manager is ready, so the outcome applies to the video alone. The
        // whole configuration is handed over, so the latency has to be named again.
        network->SetConfig({.outcome = c.outcome, .latencyFrames = kLatency});
        int rewards = 0;
        manager.ShowRewardedVideo([&rewards] { ++rewards; });
        // The answer must not come within the call itself.
        EXPECT_TRUE(Answers().empty());
        // Twelve frames, four times the latency, are enough for a network that answers; the silent
        // one has produced nothing by then.
        RunFrames(kLatency * 4);
        EXPECT_EQ(Answers(), c.soon);
        // Goes five seconds past the timeout in the game's own settings, so the test follows a
        // change there. For the three outcomes already answered, this shows that the timeout adds
        // no second answer.
        RunFor(Gorlanveil::LoadAdsSettings().answerTimeoutSeconds + 5);
        EXPECT_EQ(Answers(), c.atLast);
        EXPECT_EQ(rewards, c.rewards);
        engine::DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(AdsManagerTest, AVideoAnsweredAfterTheManagerIsGoneRewardsNobody) {
    AdsManager& manager = StartReady();
    int rewards = 0;
    manager.ShowRewardedVideo([&rewards] { ++rewards; });
    // Destroyed in the frame of the request, while the answer is still on its way. The frames
    // below let it arrive with no manager left to log or reward.
    engine::DestroyImmediate(&manager.gameObject());
    RunFrames(kLatency * 4);
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, AVideoAskedBeforeTheServiceIsReadyEndsIncomplete) {
    AdsManager& manager = Start({.initialization = SimulatedInitialization::Silent});
    int rewards = 0;
    manager.ShowRewardedVideo([&rewards] { ++rewards; });
    RunFrames(kLatency + 1);
    // A banner or interstitial asked for too early is dropped without a word, but a video still
    // gets its answer, so its caller is not left waiting.
    EXPECT_EQ(Answers(), std::vector<std::string>{"Reward Incomplete"});
    EXPECT_EQ(rewards, 0);
}

}  // namespace
