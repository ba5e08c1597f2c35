/*
 * Checks when, how often and in what order CloudSaves answers its callers. Tests make requests,
 * run frames and compare a journal of strings, where entries made through Note carry the frame
 * number. An answer passes two stages: the backend holds the request for its latency, then
 * CloudSaves queues the result for delivery in a frame. Other tests use shared_ptr counts to see
 * when callbacks are released, and check what Reset, a replaced service or a missing activation
 * does to requests.
 */
#include "engine/cloud/cloud_saves.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud_test.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"

namespace engine {
namespace {

using testing_support::Bytes;
using testing_support::Game;
using testing_support::Text;

class CloudSavesTest : public testing_support::CloudTest {
protected:
    // One request of every kind, each noting "<name>@<frame>" when answered.
    struct Request {
        std::string name;
        // Starts the request and calls heard on its answer. Status and data are ignored, because
        // the test is about timing and not success.
        std::function<void(std::function<void()> heard)> ask;
    };
    // The metadata is captured by value, as the returned functions outlive this call.
    static std::vector<Request> EveryKindOfRequest() {
        const SavedGameMetadata open = testing_support::Game("Main1.0", true);
        return {
            {"sign-in", [](auto heard) { CloudSaves::Authenticate([=](auto) { heard(); }); }},
            {"interactive sign-in",
             [](auto heard) { CloudSaves::ManuallyAuthenticate([=](auto) { heard(); }); }},
            {"list",
             [](auto heard) {
                 CloudSaves::FetchAllSavedGames(DataSource::ReadCacheOrNetwork,
                                                [=](auto, auto) { heard(); });
             }},
            {"open",
             [](auto heard) {
                 CloudSaves::OpenWithAutomaticConflictResolution(
                     "Main1.0", DataSource::ReadCacheOrNetwork,
                     ConflictResolutionStrategy::UseLongestPlaytime, [=](auto, auto) { heard(); });
             }},
            {"read",
             [=](auto heard) { CloudSaves::ReadBinaryData(open, [=](auto, auto) { heard(); }); }},
            {"commit",
             [=](auto heard) {
                 CloudSaves::CommitUpdate(open, {}, Bytes("{}"), [=](auto, auto) { heard(); });
             }},
            {"delete", [=](auto heard) { CloudSaves::Delete(open, [=](auto) { heard(); }); }},
        };
    }

    // The frame count is read when the returned function runs, not when Note is called, so the
    // result can be passed on as a callback. To note something at once, it has to be called too,
    // as in Note("list")().
    std::function<void()> Note(const std::string& name) {
        return [this, name] { journal.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }

    std::vector<std::string> journal;
};

TEST_F(CloudSavesTest, EveryAnswerArrivesOnTheNextFrameNeverInsideTheRequest) {
    RunFrames(2);
    for (const Request& request : EveryKindOfRequest()) {
        SCOPED_TRACE(request.name);
        journal.clear();
        const int64_t asked = Time::frameCount();
        request.ask(Note(request.name));
        EXPECT_TRUE(journal.empty());
        // The answer is due after one frame; the two extra frames would bring a repeated answer
        // into the journal and break the comparison.
        RunFrames(3);
        EXPECT_EQ(journal,
                  (std::vector<std::string>{request.name + "@" + std::to_string(asked + 1)}));
    }
}

// A request made during delivery must wait for the next frame instead of joining the round in
// progress, or the three answers could share frame 1.
TEST_F(CloudSavesTest, RequestMadeFromAnAnswerIsAnsweredOnAFrameOfItsOwn) {
    CloudSaves::Authenticate([this](auto) {
        Note("sign-in")();
        CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly, [this](auto, auto) {
            Note("list")();
            CloudSaves::Delete(Game("Pearl"), [this](auto) { Note("delete")(); });
        });
    });
    RunFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"sign-in@1", "list@2", "delete@3"}));
}

TEST_F(CloudSavesTest, LatencyHoldsAnswersBackButNeverReordersThem) {
    // Asked on frame 0, the slow request is due on 4. The quick one would be due on 1 but waits
    // behind it and is heard on 4 as well. The last is asked on frame 6, with nothing ahead of it,
    // and answered on 7.
    Service().SetLatencyFrames(4);
    CloudSaves::Authenticate([this](auto) { Note("slow")(); });
    // A quicker service afterwards cannot overtake the earlier request.
    Service().SetLatencyFrames(1);
    CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly,
                                   [this](auto, auto) { Note("quick")(); });
    RunFrames(6);
    CloudSaves::Authenticate([this](auto) { Note("later")(); });
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"slow@4", "quick@4", "later@7"}));

    // Below one frame would answer in the frame of the request.
    Service().SetLatencyFrames(0);
    EXPECT_EQ(Service().Settings().latencyFrames, 1);
}

class Updater : public Behaviour {
public:
    // Must be set before the first frame, since Update uses it unchecked.
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("update"); }
};

TEST_F(CloudSavesTest, AnswersArriveAfterTheInputAndBeforeTheUpdates) {
    // Three writers share the journal, one for each stage of the frame, so its order after a
    // single frame is the order of the stages.
    FrameSteps::Register(FrameStep::InputSampling, [this] { journal.push_back("input"); });
    GameObject::Create("updater").AddComponent<Updater>().journal = &journal;
    CloudSaves::Authenticate([this](auto) { journal.push_back("answer"); });
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "answer", "update"}));
}

// A service that answers inside the request, and answers everything twice:
// what a careless client of a real service might do.
class HastyBackend final : public CloudBackend {
public:
    // The second answer has a different status from the first, so it could be told apart in the
    // journal if it got through. The listing works the same way.
    void Authenticate(bool, SignInCallback answer) override {
        answer(SignInStatus::Success);
        answer(SignInStatus::Canceled);
    }
    bool IsAuthenticated() const override { return true; }
    void SignOut() override {}
    void FetchAllSavedGames(DataSource, FetchAllCallback answer) override {
        answer(SavedGameRequestStatus::Success, {});
        answer(SavedGameRequestStatus::InternalError, {});
    }
    void Open(const std::string&, DataSource, ConflictResolutionStrategy,
              OpenCallback answer) override {
        answer(SavedGameRequestStatus::Success, {});
    }
    void ReadBinaryData(const SavedGameMetadata&, ReadCallback answer) override {
        answer(SavedGameRequestStatus::Success, {});
    }
    void CommitUpdate(const SavedGameMetadata&, const SavedGameMetadataUpdate&, SavedGameBytes,
                      CommitCallback answer) override {
        answer(SavedGameRequestStatus::Success, {});
    }
    void Delete(const SavedGameMetadata&, DeleteCallback answer) override {
        answer(SavedGameRequestStatus::Success);
    }
    // Does nothing, so an answer heard on a later frame was held back by CloudSaves and not by
    // this service.
    void Tick() override {}
};

TEST_F(CloudSavesTest, ServiceAnsweringAtOnceIsStillHeardOnceOnALaterFrame) {
    CloudSaves::Use(std::make_unique<HastyBackend>());
    CloudSaves::Authenticate([this](auto status) {
        Note(std::string(ToString(status)))();
        CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly, [this](auto listed, auto) {
            Note("listed " + std::string(ToString(listed)))();
        });
    });
    // The backend has already called back twice by now, yet nothing is heard. The listing asked
    // from inside the first answer waits for frame 2 in turn, and the second statuses, Canceled
    // and InternalError, are dropped.
    EXPECT_TRUE(journal.empty());
    RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"Success@1", "listed Success@2"}));
}

class Asker : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::shared_ptr<int> held;

    // BindToOwner keeps the callback from running once this component is destroyed, when the
    // captured this would dangle. held is copied into the callback here, so it has to be set
    // before the call.
    void AskToList() {
        CloudSaves::FetchAllSavedGames(
            DataSource::ReadNetworkOnly, BindToOwner(*this, [this, held = held](auto status, auto) {
                journal->push_back(gameObject().name + ": " + std::string(ToString(status)));
            }));
    }
};

TEST_F(CloudSavesTest, AnswerToADestroyedOwnerIsDroppedAndLetGo) {
    auto held = std::make_shared<int>(0);
    std::vector<GameObject*> askers;
    for (const char* name : {"stays", "goes"}) {
        askers.push_back(&GameObject::Create(name));
        Asker& asker = askers.back()->AddComponent<Asker>();
        asker.journal = &journal;
        asker.held = held;
        asker.AskToList();
        // Gives up the component's own share, so that destroying the component cannot change the
        // count by itself.
        asker.held.reset();
    }
    DestroyImmediate(askers.back());
    // The test's share and one in each of the two callbacks make 3: the destroyed owner's callback
    // stays queued until its answer is due.
    EXPECT_EQ(held.use_count(), 3);

    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"stays: Success"}));
    // Both callbacks were released once their answers were due.
    EXPECT_EQ(held.use_count(), 1);
}

// Stands for the game's cloud data provider: not an engine object, replaced
// by the game whenever the player signs out. Each request holds it.
class Provider : public std::enable_shared_from_this<Provider> {
public:
    // The journal is kept by reference and written to in the destructor, so it must outlive the
    // provider.
    explicit Provider(std::vector<std::string>& journal) : journal_(journal) {}
    ~Provider() { journal_.push_back("provider gone"); }

    // self is held by the open callback and then by the read it starts, so the provider lives
    // while either is pending. shared_from_this needs an owning shared_ptr, so Load cannot be
    // called from the constructor.
    void Load(const std::string& key) {
        CloudSaves::OpenWithAutomaticConflictResolution(
            key, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [self = shared_from_this(), key](auto status, const SavedGameMetadata& game) {
                self->journal_.push_back("opened " + key + ": " + std::string(ToString(status)));
                CloudSaves::ReadBinaryData(game, [self](auto, const SavedGameBytes& data) {
                    self->journal_.push_back("read " + Text(data));
                });
            });
    }

private:
    std::vector<std::string>& journal_;
};

TEST_F(CloudSavesTest, PendingRequestKeepsTheProviderAliveThroughAReplacement) {
    ASSERT_EQ(Save("Main1.0", R"({"FirstOpen":false})"), SavedGameRequestStatus::Success);
    // The load now takes four frames: two for the open and two for the read it starts. After the
    // first two, the read alone keeps the old provider alive.
    Service().SetLatencyFrames(2);
    auto current = std::make_shared<Provider>(journal);
    std::weak_ptr<Provider> watched = current;
    current->Load("Main1.0");

    RunFrames(2);
    ASSERT_EQ(journal, (std::vector<std::string>{"opened Main1.0: Success"}));
    // Signed out mid-load: the game drops its provider while the read is out.
    current = std::make_shared<Provider>(journal);
    EXPECT_FALSE(watched.expired());

    RunFrames(2);
    // The old provider goes after its read was delivered. The new one is still held by current, so
    // its own "provider gone" is not in the journal yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"opened Main1.0: Success",
                                                 R"(read {"FirstOpen":false})", "provider gone"}));
    EXPECT_TRUE(watched.expired());
}

TEST_F(CloudSavesTest, RequestsBeforeActivationFailAndAreLogged) {
    CloudSaves::Reset();
    EXPECT_FALSE(CloudSaves::IsActivated());
    // The service has a player signed in, but the game has not activated it.
    EXPECT_FALSE(CloudSaves::IsAuthenticated());

    std::vector<std::string> statuses;
    // The callbacks capture a local by reference, so their answers must arrive in the frame run
    // below, before statuses goes out of scope.
    CloudSaves::Authenticate([&](auto status) { statuses.emplace_back(ToString(status)); });
    CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly, [&](auto status, auto games) {
        statuses.push_back(std::string(ToString(status)) + " " + std::to_string(games.size()));
    });
    CloudSaves::OpenWithAutomaticConflictResolution(
        "Pearl", DataSource::ReadNetworkOnly, ConflictResolutionStrategy::UseLongestPlaytime,
        [&](auto status, auto game) {
            statuses.push_back(std::string(ToString(status)) + " " + game.filename);
        });
    EXPECT_TRUE(statuses.empty());
    RunFrames(1);
    // Failures carry empty data: a listing of size 0, and metadata without a filename, which
    // leaves the trailing space.
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"InternalError", "InternalError 0", "InternalError "}));
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "Cloud: a sign-in was asked before the service was activated",
                  "Cloud: a listing of the saved games was asked before the service was activated",
                  "Cloud: an open of \"Pearl\" was asked before the service was activated",
              }));

    CloudSaves::Activate();
    // Activating twice must leave the service as usable as activating once.
    CloudSaves::Activate();
    EXPECT_EQ(SignIn(false), SignInStatus::Success);
    EXPECT_TRUE(CloudSaves::IsAuthenticated());
}

TEST_F(CloudSavesTest, ReplacedServiceAnswersWhatItStillHeldAsFailures) {
    // Ten frames of latency keep both requests inside the service when it is replaced. Their
    // failures come on frame 1 instead of 10, but still not inside Restart.
    Service().SetLatencyFrames(10);
    CloudSaves::Authenticate([this](auto status) { Note(std::string(ToString(status)))(); });
    CloudSaves::Delete(Game("Pearl"),
                       [this](auto status) { Note(std::string(ToString(status)))(); });
    Restart();
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"InternalError@1", "InternalError@1"}));
}

TEST_F(CloudSavesTest, ResetDropsPendingAnswersUnheardAndLetsGoOfThem) {
    auto held = std::make_shared<int>(0);
    // Each of the two callbacks holds a share, so a count of 1 after Reset shows that both places
    // were emptied: the delivery queue and the service's own waiting requests.
    CloudSaves::Authenticate([this, held](auto) { Note("sign-in")(); });
    // Already answered by the service, waiting for delivery.
    CloudSaves::Backend().Tick();
    Service().SetLatencyFrames(5);
    CloudSaves::FetchAllSavedGames(DataSource::ReadNetworkOnly,
                                   [this, held](auto, auto) { Note("list")(); });
    CloudSaves::Reset();
    EXPECT_EQ(held.use_count(), 1);
    // Runs past the latency of 5, so an answer that survived the reset would be heard by now.
    RunFrames(6);
    EXPECT_TRUE(journal.empty());
}

// Both answers are due on frame 1. Reset empties the queue while it is being delivered, so
// delivery must not go on to entries it had already lined up.
TEST_F(CloudSavesTest, ResetFromInsideAnAnswerStopsTheRest) {
    CloudSaves::Authenticate([this](auto) {
        Note("first")();
        CloudSaves::Reset();
    });
    CloudSaves::Authenticate([this](auto) { Note("second")(); });
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1"}));
}

}  // namespace
}  // namespace engine
