/*
 * Pins when, how often and in what order the advertising service answers its callers. Requests
 * enter through static calls on Advertising with an owner and a callback, go to the back end under
 * an id, and are answered as frames run. A simulated network covers outcomes and delays, while a
 * hand-answered back end isolates the service's own rules. A back end is set first, then
 * Initialize must be answered before an advertisement can be shown. The service is shared static
 * state, so table cases reset it between rows, and callbacks write into one list whose order is
 * compared.
 */
#include "engine/ads/advertising.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/simulated_ads_backend.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

std::string Name(InitializationStatus status) {
    return status == InitializationStatus::Ready ? "Ready" : "Failed";
}
std::string Name(AdLoadResult result) {
    return result == AdLoadResult::Loaded ? "Loaded" : "Failed";
}
std::string Name(InterstitialResult result) {
    return result == InterstitialResult::Closed ? "Closed" : "Failed";
}
// The switch has no default, so a compiler that checks enum switches can point out a result added
// later. The "?" covers a value outside the enum.
std::string Name(RewardResult result) {
    switch (result) {
        case RewardResult::Earned:
            return "Earned";
        case RewardResult::Skipped:
            return "Skipped";
        case RewardResult::Failed:
            return "Failed";
    }
    return "?";
}

// A back end the test answers by hand, to pin the service's own rules apart
// from the simulated network's.
class ScriptedBackend final : public AdsBackend {
public:
    Journal calls;
    AdsSettings settings;
    // Answers wait here until the service collects them, so a test decides on which frame a
    // request is answered.
    std::vector<AdsAnswer> queued;
    // Id of the newest call that carried one. HideBanner has none and leaves it alone. A test that
    // needs an older id copies it before the next request overwrites it.
    AdsRequestId last = 0;

    // Takes any id, even one the service has already given up on; that is how a late answer is
    // played.
    void Answer(AdsRequestId request, AdOutcome outcome) { queued.push_back({request, outcome}); }

    void Initialize(const AdsSettings& given, AdsRequestId request) override {
        // Kept so that a test can compare what arrived here with what it passed to the service.
        settings = given;
        Note("Initialize", request);
    }
    void LoadInterstitial(AdsRequestId request) override { Note("LoadInterstitial", request); }
    void ShowInterstitial(AdsRequestId request) override { Note("ShowInterstitial", request); }
    void ShowBanner(BannerPlacement /*placement*/, AdsRequestId request) override {
        Note("ShowBanner", request);
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void LoadRewardedVideo(AdsRequestId request) override { Note("LoadRewardedVideo", request); }
    void ShowRewardedVideo(AdsRequestId request) override { Note("ShowRewardedVideo", request); }
    void TakeAnswers(std::vector<AdsAnswer>& answers) override {
        // Appends behind whatever the caller's list already holds, then empties the queue so that
        // no answer is handed over twice.
        answers.insert(answers.end(), queued.begin(), queued.end());
        queued.clear();
    }

private:
    void Note(const char* call, AdsRequestId request) {
        calls.push_back(call);
        last = request;
    }
};

// The fixture's two-second answer timeout, in frames of the harness's step.
constexpr int kTimeoutFrames = 120;

// A test picks its back end first, with Simulate, Script or StartSimulated. The callbacks then
// write into answers in the order they are called.
class AdvertisingTest : public testing_support::EngineTest {
protected:
    // The service owns the back end, so the reference is good only until another one is set or the
    // service is reset. The cast relies on the line before it having installed exactly this type.
    SimulatedAdsBackend& Simulate(SimulatedAdsConfig config) {
        Advertising::SetBackend(std::make_unique<SimulatedAdsBackend>(config));
        return static_cast<SimulatedAdsBackend&>(Advertising::backend());
    }
    // Leaves the service uninitialised: the test calls Initialize and answers it by hand.
    ScriptedBackend& Script() {
        Advertising::SetBackend(std::make_unique<ScriptedBackend>());
        return static_cast<ScriptedBackend&>(Advertising::backend());
    }
    // Initialised over the simulated network; the frames the answer takes are run.
    SimulatedAdsBackend& StartSimulated(SimulatedAdsConfig config) {
        SimulatedAdsBackend& backend = Simulate(config);
        Advertising::Initialize(settings, owner, nullptr);
        // At least one frame is run even for a latency of 0, because an answer comes on a later
        // frame than its request.
        RunFrames(std::max(config.latencyFrames, 1));
        EXPECT_TRUE(Advertising::IsInitialized());
        return backend;
    }
    // The label tells several videos in one test apart: "first" that is watched to its end gives
    // "first Earned".
    void ShowRewarded(const std::string& label) {
        Advertising::ShowRewardedVideo(owner, [this, label](RewardResult result) {
            answers.push_back(label + " " + Name(result));
        });
    }
    // Each case of a table starts from a service nobody has asked anything.
    void StartCase() {
        // Reset comes before the two clears, so anything it might write is gone too. It also drops
        // the earlier case's back end and initialisation, so each case has to set both up again.
        Advertising::Reset();
        answers.clear();
        log.Clear();
    }

    // Two seconds at 60 frames a second are the 120 frames of kTimeoutFrames.
    AdsSettings settings{.answerTimeoutSeconds = 2};
    GameObject& owner = GameObject::Create("requester");
    Journal answers;
};

// One way the simulated start can go, with the frame and the text of the answer expected from it.
struct InitializationCase {
    SimulatedInitialization initialization;
    // Frames after which the one answer comes.
    int frames;
    std::string answer;
    bool initialized;
};

// Each row runs to one frame before the answer is due and then one frame more, which pins the
// exact frame. With a latency of 3, two frames stay silent and the third brings the answer.
TEST_F(AdvertisingTest, InitializeAnswersOnceOnALaterFrame) {
    const InitializationCase cases[] = {
        {SimulatedInitialization::Ready, 3, "Ready", true},
        {SimulatedInitialization::Failed, 3, "Failed", false},
        // Never answered: the two-second timeout answers at 60 frames a second.
        {SimulatedInitialization::Silent, kTimeoutFrames, "Failed", false},
    };
    for (const InitializationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(c.initialization));
        StartCase();
        Simulate({.initialization = c.initialization, .latencyFrames = 3});
        Advertising::Initialize(settings, owner, [this](InitializationStatus status) {
            answers.push_back(Name(status));
        });
        // Checked before any frame runs, so a callback made straight from Initialize would be
        // caught.
        EXPECT_TRUE(answers.empty()) << "answered inside the request";
        RunFrames(c.frames - 1);
        EXPECT_TRUE(answers.empty()) << "answered early";
        RunFrames(1);
        EXPECT_EQ(answers, Journal{c.answer});
        EXPECT_EQ(Advertising::IsInitialized(), c.initialized);
        // Longer than the 120-frame timeout, so a timer still running for an answered request
        // would show up as a second answer.
        RunFrames(200);
        EXPECT_EQ(answers, Journal{c.answer}) << "answered twice";
    }
}

TEST_F(AdvertisingTest, CallsDuringStartShareItsAnswerAndLaterOnesAreReadyWithoutTheBackEnd) {
    ScriptedBackend& backend = Script();
    const auto record = [this](const char* label) {
        return [this, label](InitializationStatus status) {
            answers.push_back(std::string(label) + " " + Name(status));
        };
    };
    Advertising::Initialize(settings, owner, record("first"));
    // Saved before the second call, so the answer goes to the first request whatever the later
    // calls do.
    const AdsRequestId first = backend.last;
    Advertising::Initialize(settings, owner, record("second"));
    RunFrames(1);
    EXPECT_TRUE(answers.empty());
    // One answer from the back end has to serve both callers, in the order they asked.
    backend.Answer(first, AdOutcome::Completed);
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"first Ready", "second Ready"}));

    // The service is ready by now, so this call is answered without a new request, yet still on
    // the next frame.
    Advertising::Initialize(settings, owner, record("third"));
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"first Ready", "second Ready", "third Ready"}));
    // Three calls to the service reached the back end once.
    EXPECT_EQ(backend.calls, Journal{"Initialize"});
}

TEST_F(AdvertisingTest, AFailedStartMayBeTriedAgain) {
    ScriptedBackend& backend = Script();
    Advertising::Initialize(
        settings, owner, [this](InitializationStatus status) { answers.push_back(Name(status)); });
    backend.Answer(backend.last, AdOutcome::Failed);
    RunFrames(1);
    // A failed start is not remembered as final: this call goes to the back end again, and last
    // then holds the new request's id.
    Advertising::Initialize(
        settings, owner, [this](InitializationStatus status) { answers.push_back(Name(status)); });
    backend.Answer(backend.last, AdOutcome::Completed);
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"Failed", "Ready"}));
    EXPECT_EQ(backend.calls, (Journal{"Initialize", "Initialize"}));
    EXPECT_TRUE(Advertising::IsInitialized());
}

// What one simulated outcome means for each kind of request.
struct OutcomeCase {
    SimulatedAdOutcome outcome;
    std::string reward;
    std::string interstitial;
    std::string load;
    // Frames after which the show is answered: the latency, or the timeout.
    int frames;
};

// A skipped advertisement still counts as Closed for an interstitial and as Loaded for a load;
// only the reward tells it from a watched one. NoFill fails after the latency, Silent only once
// the timeout has run out.
const OutcomeCase kOutcomes[] = {
    {SimulatedAdOutcome::Watched, "Earned", "Closed", "Loaded", 5},
    {SimulatedAdOutcome::Skipped, "Skipped", "Closed", "Loaded", 5},
    {SimulatedAdOutcome::NoFill, "Failed", "Failed", "Failed", 5},
    {SimulatedAdOutcome::Silent, "Failed", "Failed", "Failed", kTimeoutFrames},
};

TEST_F(AdvertisingTest, RewardedVideoOutcomesGiveExactlyOneAnswer) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(std::string(ToString(c.outcome)));
        StartCase();
        StartSimulated({.outcome = c.outcome, .latencyFrames = 5});
        ShowRewarded("video");
        RunFrames(c.frames - 1);
        EXPECT_TRUE(answers.empty()) << "answered early";
        RunFrames(1);
        EXPECT_EQ(answers, Journal{"video " + c.reward});
        RunFrames(200);
        EXPECT_EQ(answers, Journal{"video " + c.reward}) << "answered twice";
        // Compared with a bool, so the warning must be there for the silent case and absent in the
        // other three.
        EXPECT_EQ(log.Contains(LogLevel::Warning,
                               "Advertising: no answer to the rewarded video within 2 s; it "
                               "counts as failed"),
                  c.outcome == SimulatedAdOutcome::Silent);
    }
}

// An interstitial has no reward to lose, so Watched and Skipped give the same answer here.
TEST_F(AdvertisingTest, InterstitialOutcomesAnswerClosedOrFailed) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(std::string(ToString(c.outcome)));
        StartCase();
        StartSimulated({.outcome = c.outcome, .latencyFrames = 5});
        Advertising::ShowInterstitial(
            owner, [this](InterstitialResult result) { answers.push_back(Name(result)); });
        RunFrames(c.frames - 1);
        EXPECT_TRUE(answers.empty()) << "answered early";
        RunFrames(1);
        EXPECT_EQ(answers, Journal{c.interstitial});
        RunFrames(200);
        EXPECT_EQ(answers, Journal{c.interstitial}) << "answered twice";
    }
}

TEST_F(AdvertisingTest, LoadsAnswerAndMarkTheAdvertisementReadyUntilItIsShown) {
    for (const OutcomeCase& c : kOutcomes) {
        SCOPED_TRACE(std::string(ToString(c.outcome)));
        StartCase();
        StartSimulated({.outcome = c.outcome, .latencyFrames = 5});
        Advertising::LoadInterstitial(owner, [this](AdLoadResult result) {
            answers.push_back("interstitial " + Name(result));
        });
        Advertising::LoadRewardedVideo(
            owner, [this](AdLoadResult result) { answers.push_back("video " + Name(result)); });
        // Both loads are under way together and come due on the same frame; loading does not need
        // the screen, so neither refuses the other.
        RunFrames(c.frames);
        EXPECT_EQ(answers, (Journal{"interstitial " + c.load, "video " + c.load}));
        const bool loaded = c.load == "Loaded";
        EXPECT_EQ(Advertising::IsInterstitialReady(), loaded);
        EXPECT_EQ(Advertising::IsRewardedVideoReady(), loaded);
        // The ready mark has to fall inside the call itself, before any frame runs. In the failing
        // cases it was never set.
        Advertising::ShowInterstitial();
        EXPECT_FALSE(Advertising::IsInterstitialReady());
        // Lets the interstitial finish first; otherwise the video would be refused because the
        // screen is taken.
        RunFrames(c.frames);
        ShowRewarded("video");
        EXPECT_FALSE(Advertising::IsRewardedVideoReady());
    }
}

TEST_F(AdvertisingTest, AShowWhileAnotherIsOnScreenIsRefusedOnTheNextFrame) {
    StartSimulated({.latencyFrames = 5});
    ShowRewarded("first");
    ShowRewarded("second");
    Advertising::ShowInterstitial(owner, [this](InterstitialResult result) {
        answers.push_back("interstitial " + Name(result));
    });
    EXPECT_TRUE(answers.empty()) << "refused inside the request";
    // Both refusals come on frame 1, ahead of the video that was asked for first and is not due
    // until frame 5.
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"second Failed", "interstitial Failed"}));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (Journal{"Advertising: the rewarded video was refused: another advertisement is on "
                       "screen",
                       "Advertising: the interstitial was refused: another advertisement is on "
                       "screen"}));
    // One frame has passed already, so these four complete the latency of 5.
    RunFrames(4);
    EXPECT_EQ(answers, (Journal{"second Failed", "interstitial Failed", "first Earned"}));

    // The screen is free again once the first has been answered.
    ShowRewarded("third");
    RunFrames(5);
    EXPECT_EQ(answers.back(), "third Earned");
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(AdvertisingTest, AnInterstitialWithoutACallbackStillHoldsTheScreenUntilClosed) {
    StartSimulated({.latencyFrames = 5});
    Advertising::ShowInterstitial();
    // One frame short of the close, so the screen is still held when "early" asks.
    RunFrames(4);
    ShowRewarded("early");
    // This frame delivers the refusal of "early" and also closes the interstitial, so "after"
    // finds the screen free.
    RunFrames(1);
    ShowRewarded("after");
    RunFrames(5);
    EXPECT_EQ(answers, (Journal{"early Failed", "after Earned"}));
}

TEST_F(AdvertisingTest, RequestsBeforeInitialisationAreRefusedOnTheNextFrame) {
    // A back end is in place but Initialize is never called, which is what every request here is
    // refused for.
    Simulate({.latencyFrames = 1});
    ShowRewarded("video");
    Advertising::ShowInterstitial(owner, [this](InterstitialResult result) {
        answers.push_back("interstitial " + Name(result));
    });
    Advertising::LoadRewardedVideo(
        owner, [this](AdLoadResult result) { answers.push_back("load " + Name(result)); });
    // The banner takes no callback, so its refusal can be seen only in the log.
    Advertising::ShowBanner();
    EXPECT_TRUE(answers.empty());
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"video Failed", "interstitial Failed", "load Failed"}));
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (Journal{
                  "Advertising: the rewarded video was refused: the service is not initialised",
                  "Advertising: the interstitial was refused: the service is not initialised",
                  "Advertising: the rewarded video load was refused: the service is not "
                  "initialised",
                  "Advertising: the banner was refused: the service is not initialised",
              }));
    // Well past the latency of 1, to show that the refused banner does not come up later either.
    RunFrames(5);
    EXPECT_FALSE(Advertising::IsBannerShown());
}

TEST_F(AdvertisingTest, BannerIsShownOnceAnsweredAndHiddenAtOnce) {
    SimulatedAdsBackend& backend = StartSimulated({.latencyFrames = 3});
    Advertising::ShowBanner(BannerPosition::Top, BannerSize::Standard);
    // Two frames and then one make up the latency of 3: hidden after the second, shown after the
    // third.
    RunFrames(2);
    EXPECT_FALSE(Advertising::IsBannerShown());
    RunFrames(1);
    EXPECT_TRUE(Advertising::IsBannerShown());
    EXPECT_EQ(backend.bannerOnScreen(),
              (BannerPlacement{.position = BannerPosition::Top, .size = BannerSize::Standard}));

    // Asking again where it already is changes nothing, not even for a frame.
    Advertising::ShowBanner(BannerPosition::Top, BannerSize::Standard);
    // No frame has run since the repeated call, so even a short flicker would be noticed.
    EXPECT_TRUE(Advertising::IsBannerShown());

    Advertising::HideBanner();
    EXPECT_FALSE(Advertising::IsBannerShown());
    EXPECT_EQ(backend.bannerOnScreen(), std::nullopt);

    // Hidden before its show is answered: it never comes up.
    Advertising::ShowBanner();
    // Only one of the three frames has passed when the banner is hidden, so its answer is still
    // due and must not bring it up.
    RunFrames(1);
    Advertising::HideBanner();
    RunFrames(5);
    EXPECT_FALSE(Advertising::IsBannerShown());
    EXPECT_EQ(backend.bannerOnScreen(), std::nullopt);

    Advertising::ShowBanner();
    RunFrames(3);
    // Asking without arguments must give the same placement as a default-made BannerPlacement.
    EXPECT_EQ(backend.bannerOnScreen(), BannerPlacement{});
    EXPECT_TRUE(Advertising::IsBannerShown());
}

// With no callback to tell the caller, the single warning is the only sign of the failure.
TEST_F(AdvertisingTest, ABannerWithNothingToShowStaysHiddenAndSaysSo) {
    StartSimulated({.outcome = SimulatedAdOutcome::NoFill, .latencyFrames = 2});
    Advertising::ShowBanner();
    RunFrames(2);
    EXPECT_FALSE(Advertising::IsBannerShown());
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              Journal{"Advertising: the banner could not be shown"});
}

// Asks for one video in its first Update and notes each Update, so the journal shows where in a
// frame the answer falls.
class Requester : public Behaviour {
public:
    Journal* journal = nullptr;
    bool requested = false;
    void Update() override {
        // Noted before the early return, so frames after the request are recorded as well.
        journal->push_back("Update");
        if (requested) return;
        requested = true;
        // The callback holds a copy of the journal pointer and not the component, so it does not
        // depend on this object when it runs.
        Advertising::ShowRewardedVideo(*this, [journal = journal](RewardResult result) {
            journal->push_back("answer " + Name(result));
        });
    }
};

TEST_F(AdvertisingTest, AnswersArriveOnALaterFrameBeforeItsUpdates) {
    StartSimulated({.latencyFrames = 1});
    // The journal has to be set before the first frame, because Update uses the pointer without a
    // check.
    owner.AddComponent<Requester>().journal = &answers;
    // Frame 1 runs Update, which makes the request. On frame 2 the answer comes first and then
    // Update.
    RunFrames(2);
    EXPECT_EQ(answers, (Journal{"Update", "answer Earned", "Update"}));
}

TEST_F(AdvertisingTest, AnOwnerDestroyedFirstIsNotCalledAndItsCallbackIsReleased) {
    StartSimulated({.latencyFrames = 5});
    GameObject& doomed = GameObject::Create("doomed");
    auto captured = std::make_shared<int>(7);
    // The only strong reference moves into the callback below, so this one expires exactly when
    // the service lets the callback go.
    const std::weak_ptr<int> watch = captured;
    Advertising::ShowRewardedVideo(doomed, [this, captured = std::move(captured)](RewardResult) {
        answers.push_back("called");
    });
    // Refused because the doomed owner's video is on screen.
    ShowRewarded("blocked");
    DestroyImmediate(&doomed);
    RunFrames(1);
    // Released within a frame of the owner's death, although the video's own answer is not due
    // until frame 5.
    EXPECT_TRUE(watch.expired()) << "the dead owner's callback is still held";
    RunFrames(4);
    // The video it asked for held the screen until it was answered.
    EXPECT_EQ(answers, Journal{"blocked Failed"});
    // Free only now: four frames and the one before them complete the latency of 5.
    ShowRewarded("after");
    RunFrames(5);
    EXPECT_EQ(answers, (Journal{"blocked Failed", "after Earned"}));
}

TEST_F(AdvertisingTest, AnAnswerMayDestroyItsOwnerAndTheOwnersOtherAnswersAreDropped) {
    StartSimulated({.latencyFrames = 2});
    GameObject& doomed = GameObject::Create("doomed");
    Advertising::LoadRewardedVideo(doomed, [this, &doomed](AdLoadResult result) {
        answers.push_back("load " + Name(result));
        // The callback destroys the owner it was registered for while it is running. The "after
        // destroy" entry shows that it still runs to its end.
        DestroyImmediate(&doomed);
        // Made from inside an answer: answered on a later frame, not in this walk.
        ShowRewarded("from callback");
        answers.push_back("after destroy");
    });
    Advertising::LoadInterstitial(doomed, [this](AdLoadResult) { answers.push_back("dropped"); });
    ShowRewarded("other owner");
    // All three requests come due on frame 2. The first answer destroys doomed, so the
    // interstitial load has nobody left to tell, while the video of the other owner is answered as
    // usual.
    RunFrames(2);
    EXPECT_EQ(answers, (Journal{"load Loaded", "after destroy", "other owner Earned"}));
    // The video asked for inside the callback has a latency of 2 of its own. It was accepted
    // although the other owner's answer was called after it, so the screen must already count as
    // free while that frame's callbacks run.
    RunFrames(2);
    EXPECT_EQ(answers.back(), "from callback Earned");
}

TEST_F(AdvertisingTest, ResetDropsEveryRequestWithoutACall) {
    StartSimulated({.latencyFrames = 3});
    ShowRewarded("video");
    Advertising::LoadInterstitial(owner, [this](AdLoadResult) { answers.push_back("load"); });
    Advertising::ShowBanner();
    Advertising::Reset();
    EXPECT_FALSE(Advertising::IsInitialized());
    // Outlasts both the latency of 3 and the 120-frame timeout, so neither may bring a dropped
    // request back.
    RunFrames(200);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Advertising::IsBannerShown());
    // After a reset the service still has a back end, of the simulated kind; the pointer form of
    // dynamic_cast gives null for any other type.
    EXPECT_NE(dynamic_cast<SimulatedAdsBackend*>(&Advertising::backend()), nullptr);
}

TEST_F(AdvertisingTest, AnAnswerMayResetTheServiceAndNothingElseIsCalled) {
    StartSimulated({.latencyFrames = 1});
    Advertising::LoadRewardedVideo(owner, [this](AdLoadResult) {
        answers.push_back("first");
        // Both loads are due on frame 1. The reset happens while their answers are being handed
        // out, so the second must be dropped although it was already due.
        Advertising::Reset();
    });
    Advertising::LoadInterstitial(owner, [this](AdLoadResult) { answers.push_back("second"); });
    RunFrames(3);
    EXPECT_EQ(answers, Journal{"first"});
}

TEST_F(AdvertisingTest, AnAnswerAfterTheTimeoutIsDropped) {
    ScriptedBackend& backend = Script();
    Advertising::Initialize(settings, owner, nullptr);
    backend.Answer(backend.last, AdOutcome::Completed);
    RunFrames(1);
    ShowRewarded("video");
    // Kept so that the request can still be answered after the service has given it up.
    const AdsRequestId video = backend.last;
    RunFrames(kTimeoutFrames);
    EXPECT_EQ(answers, Journal{"video Failed"});
    // The service takes this answer but no longer has a request waiting under that id.
    backend.Answer(video, AdOutcome::Completed);
    RunFrames(2);
    EXPECT_EQ(answers, Journal{"video Failed"});
    // The timed-out video no longer holds the screen.
    ShowRewarded("next");
    backend.Answer(backend.last, AdOutcome::Skipped);
    RunFrames(1);
    EXPECT_EQ(answers, (Journal{"video Failed", "next Skipped"}));
}

TEST_F(AdvertisingTest, ReplacingTheBackEndFailsTheRequestsUnderWay) {
    StartSimulated({.latencyFrames = 5});
    ShowRewarded("video");
    // A new back end needs its own Initialize, so the service counts as not initialised from this
    // call on.
    Simulate({.latencyFrames = 1});
    EXPECT_FALSE(Advertising::IsInitialized());
    // The failure is not reported from inside the replacement; it comes with the frames that
    // follow.
    EXPECT_TRUE(answers.empty());
    RunFrames(10);
    EXPECT_EQ(answers, Journal{"video Failed"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Advertising: the back end was replaced; 1 request(s) under way "
                             "count as failed"));
}

TEST_F(AdvertisingTest, KeysAndUnitIdsReachTheBackEndButNeverTheLog) {
    ScriptedBackend& backend = Script();
    const AdsSettings secret{.appKey = "app-key-5f3e",
                             .interstitialUnitId = "unit-interstitial-91",
                             .bannerUnitId = "unit-banner-47",
                             .rewardedVideoUnitId = "unit-rewarded-08",
                             .answerTimeoutSeconds = -1};
    // The negative timeout is turned down with an error, and 120 seconds apply in its place.
    Advertising::Initialize(secret, owner, nullptr);
    EXPECT_EQ(backend.settings.appKey, secret.appKey);
    EXPECT_EQ(backend.settings.rewardedVideoUnitId, secret.rewardedVideoUnitId);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              Journal{"Advertising: answerTimeoutSeconds must be a positive number of seconds, "
                      "got -1; using 120"});
    backend.Answer(backend.last, AdOutcome::Completed);
    RunFrames(1);
    // Every failing path that writes to the log.
    Advertising::ShowBanner();
    // Only the banner gets an answer. The video asked for next stays unanswered and runs into the
    // timeout, and "refused" fails because that video holds the screen.
    backend.Answer(backend.last, AdOutcome::Failed);
    ShowRewarded("video");
    ShowRewarded("refused");
    // 121 seconds at 60 frames a second, one second more than the fallback timeout.
    RunFrames(121 * 60);
    EXPECT_EQ(answers, (Journal{"refused Failed", "video Failed"}));
    // One each for the failed banner, the refused video and the video that timed out.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // Goes through entries of every level, so the error about the timeout is searched as well.
    for (const LogEntry& entry : log.Entries())
        for (const std::string& secretText : {secret.appKey, secret.interstitialUnitId,
                                              secret.bannerUnitId, secret.rewardedVideoUnitId})
            EXPECT_EQ(entry.message.find(secretText), std::string::npos) << entry.message;
}

TEST(SimulatedAdOutcome, NamesAreTheOptionValuesExactly) {
    for (const SimulatedAdOutcome outcome :
         {SimulatedAdOutcome::Watched, SimulatedAdOutcome::Skipped, SimulatedAdOutcome::NoFill,
          SimulatedAdOutcome::Silent})
        EXPECT_EQ(ParseSimulatedAdOutcome(ToString(outcome)), outcome);
    // The round trip above would still pass if a name changed on both sides, so one spelling is
    // fixed here.
    EXPECT_EQ(ToString(SimulatedAdOutcome::NoFill), "no-fill");
    // Near misses in case, hyphen and trailing space must be turned down, not matched loosely.
    for (const char* text : {"", "Watched", "nofill", "no_fill", "silent "})
        EXPECT_EQ(ParseSimulatedAdOutcome(text), std::nullopt) << text;
}

}  // namespace
}  // namespace engine
