/*
 * Tracks advertising requests in one shared Service and runs their callbacks from DeliverAnswers,
 * not inside the call that made the request. A public call queues a request and passes its id to
 * the back end, or queues one whose outcome is already known. DeliverAnswers matches the back
 * end's answers by id, fails overdue requests and then calls the owners that are still alive.
 * Banners stay outside this queue: only the id of the latest show is kept, without callback or
 * timeout. Loads and shows are refused until initialisation has completed.
 */
#include "engine/ads/advertising.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/simulated_ads_backend.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/ref.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

enum class Kind {
    Initialize,
    LoadInterstitial,
    ShowInterstitial,
    LoadRewardedVideo,
    ShowRewardedVideo
};

// Indexed by the value of Kind, so the order here must follow the enum.
constexpr std::array<std::string_view, 5> kKindNames{
    "initialisation", "interstitial load", "interstitial", "rewarded video load", "rewarded video",
};

std::string_view NameOf(Kind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

struct Request {
    AdsRequestId id = 0;
    Kind kind = Kind::Initialize;
    // Checked before the callback is run, so a destroyed owner is not called. It refers to nothing
    // for a show made without an owner.
    RefBase owner;
    // Null for a request nobody waits on, and once the owner is found gone.
    std::function<void(AdOutcome)> answer;
    // A moment on the real-time clock in seconds: a request made at 10 with a timeout of 120
    // expires at 130.
    double deadline = 0;
    // Set once settled: by the back end, by a refusal or by the timeout.
    std::optional<AdOutcome> outcome;
};

struct Service {
    std::unique_ptr<AdsBackend> backend = std::make_unique<SimulatedAdsBackend>();
    // Starts at 1 because 0 stands for no request. StartOver leaves it running, so an answer to a
    // request from before a reset cannot match a newer one.
    AdsRequestId nextId = 1;
    float timeoutSeconds = AdsSettings::kDefaultAnswerTimeoutSeconds;
    bool initialized = false;
    // The initialisation the back end is working on; 0 when none.
    AdsRequestId initializing = 0;
    // The two ready flags are set by a completed load and cleared as soon as a show starts,
    // however that show ends.
    bool interstitialReady = false;
    bool rewardedVideoReady = false;
    // The full-screen show on screen; 0 when none.
    AdsRequestId fullScreen = 0;
    // The banner asked for (shown or on its way) and its unanswered show.
    std::optional<BannerPlacement> banner;
    AdsRequestId bannerRequest = 0;
    // Becomes true only on a completed answer, and stays true while a banner already up is being
    // moved.
    bool bannerShown = false;
    // In request order. Buffers are kept between frames, so answering allocates nothing.
    std::vector<Request> pending;
    // Holds settled requests while their callbacks run. Reset may empty it in the middle of that,
    // which ends the delivery.
    std::vector<Request> delivering;
    std::vector<AdsAnswer> incoming;
};

Service& Svc() {
    static Service service;
    return service;
}

const StaticReset kReset([] { Advertising::Reset(); });

// The reference returned points into pending and is good only until the next request is added, so
// callers use it at once.
Request& Enqueue(Service& s, Kind kind, const Object* owner,
                 std::function<void(AdOutcome)> answer) {
    s.pending.push_back(Request{
        .id = s.nextId++,
        .kind = kind,
        .owner = RefBase(owner),
        .answer = std::move(answer),
        .deadline = Time::realtimeSinceStartupAsDouble() + static_cast<double>(s.timeoutSeconds),
        .outcome = std::nullopt,
    });
    return s.pending.back();
}

// Queues a request that has already failed and is not passed to the back end. The caller hears of
// it through DeliverAnswers, as with any other failure.
void Refuse(Service& s, Kind kind, const Object* owner, std::function<void(AdOutcome)> answer,
            std::string_view reason) {
    Log::Warning(fmt::format("Advertising: the {} was refused: {}", NameOf(kind), reason));
    Enqueue(s, kind, owner, std::move(answer)).outcome = AdOutcome::Failed;
}

// Records the outcome and what it means for the service's state.
void Settle(Service& s, Request& request, AdOutcome outcome) {
    request.outcome = outcome;
    switch (request.kind) {
        case Kind::Initialize:
            // A failure also clears initializing, so a later Initialize call starts a new attempt
            // instead of joining the failed one.
            s.initialized = outcome == AdOutcome::Completed;
            s.initializing = 0;
            // Calls made while it was starting share its answer.
            for (Request& other : s.pending)
                if (other.kind == Kind::Initialize && !other.outcome) other.outcome = outcome;
            break;
        case Kind::LoadInterstitial:
            // A failed load leaves the flag alone: an advertisement loaded earlier still counts as
            // ready.
            if (outcome == AdOutcome::Completed) s.interstitialReady = true;
            break;
        case Kind::LoadRewardedVideo:
            if (outcome == AdOutcome::Completed) s.rewardedVideoReady = true;
            break;
        case Kind::ShowInterstitial:
        case Kind::ShowRewardedVideo:
            // Any outcome frees the screen, a timeout included; otherwise one unanswered show
            // would block the later ones.
            if (s.fullScreen == request.id) s.fullScreen = 0;
            break;
    }
}

// Tries the queued requests first and the banner's id after them, since banner shows are not
// queued. An answer that matches neither is dropped.
void Apply(Service& s, const AdsAnswer& answer) {
    for (Request& request : s.pending) {
        if (request.id != answer.request) continue;
        // Already settled (timed out): the late answer is dropped.
        if (!request.outcome) Settle(s, request, answer.outcome);
        return;
    }
    // The test for 0 matters because bannerRequest is 0 when no show is waiting, and an answer
    // numbered 0 would otherwise match it.
    if (answer.request == 0 || answer.request != s.bannerRequest) return;
    s.bannerRequest = 0;
    if (answer.outcome == AdOutcome::Completed) {
        s.bannerShown = true;
        return;
    }
    Log::Warning("Advertising: the banner could not be shown");
    // Forgetting the placement lets the same one be asked for again; ShowBanner ignores a
    // placement equal to the stored one.
    s.banner.reset();
    s.bannerShown = false;
}

// The service's state as it is before anything has been asked of a back end.
void StartOver(Service& s, std::unique_ptr<AdsBackend> backend) {
    // A null back end selects the simulated one, so backend is not left null. Pending requests are
    // not touched here; callers settle or clear them first.
    s.backend = backend != nullptr ? std::move(backend) : std::make_unique<SimulatedAdsBackend>();
    s.timeoutSeconds = AdsSettings::kDefaultAnswerTimeoutSeconds;
    s.initialized = false;
    s.initializing = 0;
    s.interstitialReady = false;
    s.rewardedVideoReady = false;
    s.fullScreen = 0;
    s.banner.reset();
    s.bannerRequest = 0;
    s.bannerShown = false;
}

std::function<void(AdOutcome)> AsLoaded(Advertising::LoadedCallback onLoaded) {
    // Only Completed maps to Loaded; Skipped counts as Failed for a load. The test for an empty
    // callback sits inside, so the wrapper itself can be called either way.
    return [onLoaded = std::move(onLoaded)](AdOutcome outcome) {
        if (onLoaded)
            onLoaded(outcome == AdOutcome::Completed ? AdLoadResult::Loaded : AdLoadResult::Failed);
    };
}

// Fails the request when a full-screen show may not start now; answers whether it was refused.
bool RefusedFullScreen(Service& s, Kind kind, const Object* owner,
                       std::function<void(AdOutcome)>& answer) {
    // A refusal moves the callback out of answer, so the caller must return at once. When false is
    // returned, answer is untouched and still the caller's to queue.
    if (!s.initialized) {
        Refuse(s, kind, owner, std::move(answer), "the service is not initialised");
        return true;
    }
    if (s.fullScreen != 0) {
        Refuse(s, kind, owner, std::move(answer), "another advertisement is on screen");
        return true;
    }
    return false;
}

}  // namespace

void Advertising::Initialize(const AdsSettings& settings, const Object& owner,
                             InitializedCallback onInitialized) {
    Service& s = Svc();
    auto answer = [onInitialized = std::move(onInitialized)](AdOutcome outcome) {
        if (onInitialized)
            onInitialized(outcome == AdOutcome::Completed ? InitializationStatus::Ready
                                                          : InitializationStatus::Failed);
    };
    // Already initialised: success is queued without asking the back end, and the settings passed
    // this time are ignored.
    if (s.initialized) {
        Enqueue(s, Kind::Initialize, &owner, std::move(answer)).outcome = AdOutcome::Completed;
        return;
    }
    if (s.initializing != 0) {
        const auto leader = std::find_if(s.pending.begin(), s.pending.end(),
                                         [&](const Request& r) { return r.id == s.initializing; });
        // A call that joins a running initialisation takes over its deadline: if the first was
        // made at 10 with a timeout of 120, one made at 50 also expires at 130, not at 170.
        const double deadline = leader != s.pending.end() ? leader->deadline : 0;
        Enqueue(s, Kind::Initialize, &owner, std::move(answer)).deadline = deadline;
        return;
    }
    float timeout = settings.answerTimeoutSeconds;
    // NaN would fail every later comparison and infinity would not expire, so both fall back to
    // the default, as do zero and negative values.
    if (!std::isfinite(timeout) || timeout <= 0) {
        Log::Error(fmt::format(
            "Advertising: answerTimeoutSeconds must be a positive number of seconds, got {}; "
            "using {}",
            timeout, AdsSettings::kDefaultAnswerTimeoutSeconds));
        timeout = AdsSettings::kDefaultAnswerTimeoutSeconds;
    }
    // Stored before Enqueue, which reads it to work out this request's own deadline.
    s.timeoutSeconds = timeout;
    s.initializing = Enqueue(s, Kind::Initialize, &owner, std::move(answer)).id;
    s.backend->Initialize(settings, s.initializing);
}

bool Advertising::IsInitialized() {
    return Svc().initialized;
}

void Advertising::LoadInterstitial(const Object& owner, LoadedCallback onLoaded) {
    Service& s = Svc();
    if (!s.initialized) {
        Refuse(s, Kind::LoadInterstitial, &owner, AsLoaded(std::move(onLoaded)),
               "the service is not initialised");
        return;
    }
    const AdsRequestId id =
        Enqueue(s, Kind::LoadInterstitial, &owner, AsLoaded(std::move(onLoaded))).id;
    s.backend->LoadInterstitial(id);
}

bool Advertising::IsInterstitialReady() {
    return Svc().interstitialReady;
}

void Advertising::ShowInterstitial(const Object& owner, InterstitialCallback onClosed) {
    Service& s = Svc();
    // Completed and Skipped both become Closed: for an interstitial it makes no difference whether
    // it was watched to the end.
    std::function<void(AdOutcome)> answer = [onClosed = std::move(onClosed)](AdOutcome outcome) {
        if (onClosed)
            onClosed(outcome == AdOutcome::Failed ? InterstitialResult::Failed
                                                  : InterstitialResult::Closed);
    };
    if (RefusedFullScreen(s, Kind::ShowInterstitial, &owner, answer)) return;
    s.fullScreen = Enqueue(s, Kind::ShowInterstitial, &owner, std::move(answer)).id;
    // Cleared at the start of the show, so even a failed show needs another completed load before
    // the flag is true again.
    s.interstitialReady = false;
    s.backend->ShowInterstitial(s.fullScreen);
}

// Has no owner and no callback but is still queued, because its answer or timeout is what frees
// the screen for the next show.
void Advertising::ShowInterstitial() {
    Service& s = Svc();
    std::function<void(AdOutcome)> none;
    if (RefusedFullScreen(s, Kind::ShowInterstitial, nullptr, none)) return;
    s.fullScreen = Enqueue(s, Kind::ShowInterstitial, nullptr, nullptr).id;
    s.interstitialReady = false;
    s.backend->ShowInterstitial(s.fullScreen);
}

void Advertising::ShowBanner(BannerPosition position, BannerSize size) {
    Service& s = Svc();
    if (!s.initialized) {
        Log::Warning("Advertising: the banner was refused: the service is not initialised");
        return;
    }
    const BannerPlacement placement{.position = position, .size = size};
    // Repeating the current placement does nothing, even while its first show is still unanswered.
    // A different position or size goes on to the back end.
    if (s.banner == placement) return;
    s.banner = placement;
    // Takes a number from the shared counter but adds nothing to pending. It replaces the id of an
    // earlier show, whose answer is then ignored.
    s.bannerRequest = s.nextId++;
    s.backend->ShowBanner(placement, s.bannerRequest);
}

void Advertising::HideBanner() {
    Service& s = Svc();
    if (!s.banner) return;
    s.banner.reset();
    // With the id cleared, an answer to the hidden banner that comes in later cannot mark it as
    // shown again.
    s.bannerRequest = 0;
    s.bannerShown = false;
    s.backend->HideBanner();
}

bool Advertising::IsBannerShown() {
    return Svc().bannerShown;
}

void Advertising::LoadRewardedVideo(const Object& owner, LoadedCallback onLoaded) {
    Service& s = Svc();
    if (!s.initialized) {
        Refuse(s, Kind::LoadRewardedVideo, &owner, AsLoaded(std::move(onLoaded)),
               "the service is not initialised");
        return;
    }
    // Each call makes a request of its own, even when a video is already loaded or loading.
    const AdsRequestId id =
        Enqueue(s, Kind::LoadRewardedVideo, &owner, AsLoaded(std::move(onLoaded))).id;
    s.backend->LoadRewardedVideo(id);
}

bool Advertising::IsRewardedVideoReady() {
    return Svc().rewardedVideoReady;
}

void Advertising::ShowRewardedVideo(const Object& owner, RewardCallback onResult) {
    Service& s = Svc();
    std::function<void(AdOutcome)> answer = [onResult = std::move(onResult)](AdOutcome outcome) {
        if (!onResult) return;
        switch (outcome) {
            // The only path to Earned. A refusal, a timeout and a replaced back end all arrive as
            // Failed.
            case AdOutcome::Completed:
                onResult(RewardResult::Earned);
                break;
            case AdOutcome::Skipped:
                onResult(RewardResult::Skipped);
                break;
            case AdOutcome::Failed:
                onResult(RewardResult::Failed);
                break;
        }
    };
    if (RefusedFullScreen(s, Kind::ShowRewardedVideo, &owner, answer)) return;
    s.fullScreen = Enqueue(s, Kind::ShowRewardedVideo, &owner, std::move(answer)).id;
    s.rewardedVideoReady = false;
    s.backend->ShowRewardedVideo(s.fullScreen);
}

void Advertising::SetBackend(std::unique_ptr<AdsBackend> backend) {
    Service& s = Svc();
    int underWay = 0;
    // Outcomes are set directly rather than through Settle, because StartOver resets the state
    // that Settle would update. The callbacks stay queued and hear Failed at the next
    // DeliverAnswers; requests already settled keep their outcome.
    for (Request& request : s.pending) {
        if (request.outcome) continue;
        request.outcome = AdOutcome::Failed;
        ++underWay;
    }
    if (underWay > 0)
        Log::Warning(fmt::format(
            "Advertising: the back end was replaced; {} request(s) under way count as failed",
            underWay));
    StartOver(s, std::move(backend));
}

AdsBackend& Advertising::backend() {
    // The reference is good until SetBackend or Reset replaces the back end.
    return *Svc().backend;
}

void Advertising::DeliverAnswers() {
    Service& s = Svc();
    // Answers are applied before deadlines are checked, so one collected in the same call in which
    // its request expires still counts.
    s.backend->TakeAnswers(s.incoming);
    for (const AdsAnswer& answer : s.incoming) Apply(s, answer);
    s.incoming.clear();

    const double now = Time::realtimeSinceStartupAsDouble();
    bool settled = false;
    for (Request& request : s.pending) {
        if (!request.outcome && now >= request.deadline) {
            Log::Warning(
                fmt::format("Advertising: no answer to the {} within {} s; it counts as failed",
                            NameOf(request.kind), s.timeoutSeconds));
            // Goes through Settle so that a timeout also updates the service: an expired show
            // frees the screen, and an expired initialisation fails the calls that joined it.
            Settle(s, request, AdOutcome::Failed);
        }
        if (request.outcome) {
            settled = true;
        } else if (request.answer && !request.owner.IsAlive()) {
            // Releases what the callback holds as soon as the owner is gone. The request itself
            // stays, since its answer must still update the ready flags or free the screen.
            request.answer = nullptr;
        }
    }
    if (!settled) return;

    // Settled requests leave the list before any callback runs, so a callback
    // may make new requests (answered on a later frame) or reset the service.
    for (Request& request : s.pending)
        if (request.outcome) s.delivering.push_back(std::move(request));
    // Moving a request out leaves its optional outcome engaged, so has_value still finds the
    // entries just moved.
    std::erase_if(s.pending, [](const Request& request) { return request.outcome.has_value(); });
    // Uses an index and reads the size again each time, because a callback may call Reset and
    // clear the list; iterators would then be invalid.
    for (std::size_t i = 0; i < s.delivering.size(); ++i) {
        // Out of the list for the call: the callback stays alive until it returns.
        Request request = std::move(s.delivering[i]);
        // The owner is checked again here, as an earlier callback in this loop may have destroyed
        // it.
        if (request.answer && request.owner.IsAlive()) request.answer(*request.outcome);
    }
    s.delivering.clear();
}

void Advertising::Reset() {
    Service& s = Svc();
    // Queued callbacks are discarded without being called, unlike in SetBackend, which reports
    // them as failed.
    s.pending.clear();
    s.delivering.clear();
    s.incoming.clear();
    StartOver(s, nullptr);
}

}  // namespace engine
