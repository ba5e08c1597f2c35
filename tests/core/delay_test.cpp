/*
 * Asks for deferred calls, steps frames by hand and compares a journal of what ran with the
 * expected order. Timed calls sit in a list owned by the runner in Delay::singleton and count down
 * in scaled time; waits for frames or for a condition are routines of the scheduler. Each request
 * returns a player that can stop it, and a request may name an owner whose death cancels it. The
 * last tests start without a runner to show how the startup hooks provide one.
 */
#include "core/delay.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/delay_controller.hpp"
#include "core/sequence.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "timing_test.hpp"

namespace {

using core_testing::Journal;
using engine::Time;
using Ondravex::DelayPlayer;

class DelayTest : public core_testing::TimingTest {
protected:
    // Builds an action that adds its entry to the fixture's journal when it runs, so the journal
    // shows both which calls ran and in what order.
    Delay::Action Note(const std::string& entry) {
        return [this, entry] { journal.push_back(entry); };
    }
    const Ondravex::DelayController& Runner() const { return *Delay::singleton; }
};

TEST_F(DelayTest, EachTimedCallRunsInTheFrameItsScaledTimeIsUp) {
    Delay::Wait(1.0f, [this] { journal.push_back("1 s at " + std::to_string(Time::time())); });
    Delay::Wait([this] { journal.push_back("2 s at " + std::to_string(Time::time())); }, 2.0f);
    // Each step is a frame of 0.25 s: after three steps 0.75 s have passed, and the fourth reaches
    // 1 s.
    RunQuarters(3);
    EXPECT_TRUE(journal.empty());
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"1 s at 1.000000"}));
    RunQuarters(4);
    EXPECT_EQ(journal, (Journal{"1 s at 1.000000", "2 s at 2.000000"}));
}

TEST_F(DelayTest, CallsDueInTheSameFrameRunInRequestOrder) {
    // The later request is due sooner, but both fall due in the third frame.
    Delay::Wait(0.7f, Note("first requested"));
    // After two steps 0.2 s and 0.1 s are left, and the third takes both below zero. Calls run in
    // list order, not by which is the more overdue.
    Delay::Wait(0.6f, Note("second requested"));
    RunQuarters(2);
    EXPECT_TRUE(journal.empty());
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"first requested", "second requested"}));
}

TEST_F(DelayTest, RemovingADueEntryDoesNotSkipTheOneBehindIt) {
    Delay::Wait(0.5f, Note("a"));
    Delay::Wait(0.5f, Note("b"));
    Delay::Wait(5.0f, Note("c"));
    // One frame of 0.5 s of scaled time.
    Time::SetTimeScale(2.0f);
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    // The entry left over has been counted down once: 5.0 - 0.5 = 4.5. A walk that skipped an
    // entry after a removal would leave b in the list.
    ASSERT_EQ(Runner().Calls().size(), 1u);
    EXPECT_FLOAT_EQ(Runner().Calls()[0].CountDown, 4.5f);
}

TEST_F(DelayTest, CallsRequestedDuringTheWalkAreCountedDownInItButCalledNextFrame) {
    // New requests join the end of the list that is being walked. The walk reaches them and takes
    // off this frame's 0.25 s, but it does not call them even when they are due.
    Delay::Wait(0.25f, [this] {
        journal.push_back("due");
        Delay::Wait(0.0f, Note("requested at 0 s by the due call"));
        Delay::Wait(0.25f, Note("requested at 0.25 s by the due call"));
        Delay::Wait(1.0f, Note("requested at 1 s by the due call"));
    });
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"due"}));
    ASSERT_EQ(Runner().Calls().size(), 3u);
    // 0 - 0.25, 0.25 - 0.25 and 1 - 0.25. The first two are already due and wait for the next
    // frame.
    EXPECT_FLOAT_EQ(Runner().Calls()[0].CountDown, -0.25f);
    EXPECT_FLOAT_EQ(Runner().Calls()[1].CountDown, 0.0f);
    EXPECT_FLOAT_EQ(Runner().Calls()[2].CountDown, 0.75f);
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"due", "requested at 0 s by the due call",
                                "requested at 0.25 s by the due call"}));
    ASSERT_EQ(Runner().Calls().size(), 1u);
    EXPECT_FLOAT_EQ(Runner().Calls()[0].CountDown, 0.5f);
}

TEST_F(DelayTest, ACallThatRequestsItselfAgainRunsOncePerFrame) {
    struct Case {
        const char* name;
        float wait;
    };
    const Case cases[] = {{"zero", 0.0f}, {"shorter than a frame", 0.1f}, {"negative", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> callFrames;
        DelayPlayer pending;
        // The action refers to itself and to the locals of this loop, so a pending request is
        // valid only as long as they are.
        std::function<void()> again = [&] {
            callFrames.push_back(Time::frameCount());
            // Gives up far past one call a frame, so a runaway walk fails instead of hanging.
            if (callFrames.size() < 100) pending = Delay::Wait(c.wait, again);
        };
        pending = Delay::Wait(c.wait, again);
        // Calls start in the frame after the request and then come one per frame, whichever wait
        // was asked for.
        const int64_t first = Time::frameCount() + 1;
        RunQuarters(3);
        EXPECT_EQ(callFrames, (std::vector<int64_t>{first, first + 1, first + 2}));
        // The last run has queued another request. It must be stopped before the locals it refers
        // to go out of scope.
        pending.Stop();
    }
}

TEST_F(DelayTest, AWaitOfZeroOrLessRunsAtTheNextStepNotInsideTheRequest) {
    Delay::Wait(0.0f, Note("zero"));
    Delay::Wait(-1.0f, Note("negative"));
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"zero", "negative"}));
}

// Stopping only marks the entry invalid. It stays in the list and goes on counting down, so after
// one step of 0.25 s both entries are still there, and after the second both leave.
TEST_F(DelayTest, AStoppedTimedCallNeverRunsAndLeavesWhenItsCountDownEnds) {
    DelayPlayer player = Delay::Wait(0.5f, Note("stopped"));
    Delay::Wait(0.5f, Note("kept"));
    player.Stop();
    ASSERT_EQ(Runner().Calls().size(), 2u);
    EXPECT_FALSE(Runner().Calls()[0].Valid);
    RunQuarters(1);
    EXPECT_EQ(Runner().Calls().size(), 2u);
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"kept"}));
    EXPECT_TRUE(Runner().Calls().empty());
}

// The use count of the shared pointer tells how many live captures there are, with one for the
// local pointer itself.
TEST(DelayAction, CopiesMovesAndReleasesWhatItHolds) {
    auto calls = std::make_shared<int>(0);
    {
        Ondravex::DelayAction action = [calls] { ++*calls; };
        EXPECT_EQ(calls.use_count(), 2);
        Ondravex::DelayAction copy = action;
        Ondravex::DelayAction moved = std::move(action);
        EXPECT_FALSE(action);  // NOLINT(bugprone-use-after-move): a move leaves it empty
        // The local pointer, copy and moved. The move handed the capture over without adding one.
        EXPECT_EQ(calls.use_count(), 3);
        copy();
        moved();
        copy = moved;
        EXPECT_EQ(calls.use_count(), 3) << "the replaced copy let go of its own";
        moved = std::move(copy);
        moved = nullptr;
        EXPECT_EQ(calls.use_count(), 1);
        // Calling an empty action does nothing, where an empty std::function would throw, so the
        // counter stays at 2.
        moved();
        EXPECT_EQ(*calls, 2);
        Ondravex::DelayAction again = Delay::Action([calls] { ++*calls; });
        again();
    }
    EXPECT_EQ(*calls, 3);
    EXPECT_EQ(calls.use_count(), 1);
    // Wrapping the empty function as if it were a real callable would make the action look set and
    // then throw when called.
    EXPECT_FALSE(Ondravex::DelayAction(Delay::Action{})) << "an empty std::function stays empty";
}

TEST_F(DelayTest, StopTwiceOrAfterTheCallRanChangesNothing) {
    DelayPlayer twice = Delay::Wait(0.25f, Note("twice"));
    twice.Stop();
    // Stop clears the player's callback, so the second Stop finds nothing to do.
    EXPECT_FALSE(twice.onStop);
    twice.Stop();
    DelayPlayer ran = Delay::Wait(0.25f, Note("ran"));
    DelayPlayer next = Delay::NextFrame(Note("next frame"));
    RunQuarters(1);
    // These players belong to calls that have already run. Stopping them must not disturb the
    // request made afterwards.
    ran.Stop();
    next.Stop();
    DelayPlayer empty;
    empty.Stop();
    Delay::Wait(0.25f, Note("later"));
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"ran", "next frame", "later"}));
}

TEST_F(DelayTest, TimeScaleZeroHoldsTimedCallsButNotFrameWaits) {
    Time::SetTimeScale(0.0f);
    Delay::Wait(0.25f, Note("timed"));
    Delay::NextFrame(Note("next frame"));
    Delay::Frames(2, Note("two frames"));
    Delay::EndOfFrame(Note("end of frame"));
    RunQuarters(10);
    // The end of a frame comes before the second frame, so that call runs ahead of the two-frame
    // wait.
    EXPECT_EQ(journal, (Journal{"next frame", "end of frame", "two frames"}));
    Time::SetTimeScale(1.0f);
    // The countdown stood still at 0.25 s during the ten frames, so a single step at normal speed
    // completes it.
    RunQuarters(1);
    EXPECT_EQ(journal.back(), "timed");
}

// Unlike a timed wait of zero, which is put off to the next step, a frame count of zero or less
// runs before the request returns.
TEST_F(DelayTest, FramesOfZeroOrLessRunInsideTheRequest) {
    Delay::Frames(0, Note("zero"));
    Delay::Frames(Note("negative"), -3);
    EXPECT_EQ(journal, (Journal{"zero", "negative"}));
    // Called from inside a due call, it still runs at once.
    Delay::Wait(0.0f, [this] {
        Delay::Frames(0, Note("zero inside a call"));
        journal.push_back("after the request");
    });
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"zero", "negative", "zero inside a call", "after the request"}));
}

TEST_F(DelayTest, FramesCountsFramesLikeNextFrame) {
    Delay::Frames(1, Note("one frame"));
    Delay::NextFrame(Note("next frame"));
    Delay::Frames(Note("three frames"), 3);
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"one frame", "next frame"}));
    RunFrames(1);
    // The second frame adds nothing: the last request is due in the third.
    EXPECT_EQ(journal.size(), 2u);
    RunFrames(1);
    EXPECT_EQ(journal.back(), "three frames");
}

// Asks for its calls in its first update and notes where the frame is.
class Asker : public engine::Behaviour {
public:
    Journal* journal = nullptr;
    void Update() override {
        Note("update");
        // The update is noted before this test, so later frames are still recorded while the
        // requests are made in the first frame only.
        if (asked_) return;
        asked_ = true;
        Delay::NextFrame([this] { Note("next frame"); });
        Delay::EndOfFrame([this] { Note("end of frame"); });
    }
    void LateUpdate() override { Note("late"); }

private:
    void Note(const std::string& what) {
        journal->push_back(what + " " + std::to_string(Time::frameCount()));
    }
    bool asked_ = false;
};

TEST_F(DelayTest, NextFrameRunsAfterNextUpdateAndEndOfFrameAfterThisFrame) {
    engine::GameObject::Create("asker").AddComponent<Asker>().journal = &journal;
    RunFrames(2);
    // The end-of-frame call still belongs to frame 1, after the late update. The next-frame call
    // falls between the update and the late update of frame 2.
    EXPECT_EQ(journal, (Journal{"update 1", "late 1", "end of frame 1", "update 2", "next frame 2",
                                "late 2"}));
}

TEST_F(DelayTest, StoppedRoutineWaitsNeverRun) {
    DelayPlayer players[] = {
        Delay::NextFrame(Note("next frame")),
        Delay::EndOfFrame(Note("end of frame")),
        Delay::Frames(2, Note("two frames")),
        Delay::Until([] { return true; }, Note("until")),
    };
    for (DelayPlayer& player : players) player.Stop();
    RunFrames(3);
    EXPECT_TRUE(journal.empty());
    // Stopping a routine removes it from the scheduler, whereas a stopped timed call stays listed
    // until its countdown ends.
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(DelayTest, UntilTestsOncePerFrameFromTheNextFrameAndRunsOnceItHolds) {
    bool ready = false;
    int tests = 0;
    Delay::Until(
        [&] {
            ++tests;
            return ready;
        },
        Note("until"));
    Delay::Until(Note("until, other order"), [&] { return ready; });
    // The request itself does not test the condition; the first test comes with the next frame.
    EXPECT_EQ(tests, 0);
    RunFrames(3);
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(journal.empty());
    ready = true;
    RunFrames(1);
    EXPECT_EQ(journal, (Journal{"until", "until, other order"}));
    RunFrames(2);
    // Three failed tests and one that held. The two further frames add none, so the wait has
    // ended.
    EXPECT_EQ(tests, 4);
}

TEST_F(DelayTest, UntilWithoutAConditionIsLoggedAndSchedulesNothing) {
    DelayPlayer player = Delay::Until(Delay::Condition{}, Note("until"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Delay.Until needs a condition"));
    EXPECT_FALSE(player.onStop);
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DelayTest, AFailingCallIsLoggedAndTheOthersStillRun) {
    Delay::Wait(0.25f, Note("before"));
    Delay::Wait(0.25f, [] { throw std::runtime_error("the net snapped"); });
    Delay::Wait(0.25f, Note("after"));
    Delay::Wait(1.0f, Note("later"));
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"before", "after"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the net snapped"));
    // The failed call has left the list like the ones that succeeded and is not tried again; only
    // the 1 s request remains.
    EXPECT_EQ(Runner().Calls().size(), 1u);
}

// Something in a scene that asks for deferred calls about itself.
class Angler : public engine::Behaviour {};

// Starts in a scene with one angler; loading the second scene destroys it, which is how these
// tests end an owner's life.
class DelaySceneTest : public DelayTest {
protected:
    DelaySceneTest() {
        engine::SceneManager::Register("Pier", [](engine::Scene&) {
            engine::GameObject::Create("angler").AddComponent<Angler>();
        });
        engine::SceneManager::Register("Harbour", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Pier");
        RunFrames(1);
    }
};

TEST_F(DelaySceneTest, ACallThatIsNotStoppedRunsAfterASceneLoad) {
    Delay::Wait(0.5f, Note("timed"));
    Delay::Frames(3, Note("three frames"));
    engine::SceneManager::LoadScene("Harbour");
    RunFor(1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Harbour");
    EXPECT_EQ(journal, (Journal{"three frames", "timed"}));
}

TEST_F(DelaySceneTest, ACallWhoseOwnerDiedDoesNothingAfterASceneLoad) {
    // This reference is good only until the next scene replaces this one, so it is used for the
    // requests and not after the load.
    const Angler& angler = *engine::FindObjectOfType<Angler>();
    Delay::Wait(angler, 0.5f, Note("timed"));
    Delay::Frames(angler, 3, Note("three frames"));
    Delay::NextFrame(angler, Note("next frame"));
    Delay::EndOfFrame(angler, Note("end of frame"));
    Delay::Until(
        angler, [] { return false; }, Note("until"));
    Delay::Wait(0.5f, Note("unowned"));
    engine::SceneManager::LoadScene("Harbour");
    RunFor(1.0f);
    EXPECT_EQ(engine::FindObjectOfType<Angler>(), nullptr);
    EXPECT_EQ(journal, (Journal{"unowned"}));
    // The owner's waits are over, not parked for ever.
    EXPECT_TRUE(Runner().Calls().empty());
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(DelaySceneTest, AnOwnedCallRunsWhileItsOwnerLives) {
    const Angler& angler = *engine::FindObjectOfType<Angler>();
    Delay::Wait(angler, 0.25f, Note("timed"));
    Delay::Until(
        angler, [] { return true; }, Note("until"));
    RunQuarters(1);
    EXPECT_EQ(journal, (Journal{"timed", "until"}));
}

TEST_F(DelayTest, InitMakesOneRunnerKeptAcrossSceneLoads) {
    const Ondravex::DelayController* runner = Delay::singleton.Get();
    ASSERT_NE(runner, nullptr);
    // With a runner in place, a second Init keeps it and adds no other.
    Ondravex::DelayController::Init();
    EXPECT_EQ(Delay::singleton.Get(), runner);
    EXPECT_EQ(engine::FindObjectsOfType<Ondravex::DelayController>().size(), 1u);
    EXPECT_EQ(runner->gameObject().name, "Delay");
    EXPECT_EQ(&runner->gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());
}

// Uses the plain engine fixture, so the tests begin with no runner for either Delay or Sequence.
class TimingHookTest : public testing_support::EngineTest {};

TEST_F(TimingHookTest, TheStartupHooksMakeBothRunnersBeforeTheFirstScene) {
    EXPECT_FALSE(Delay::singleton);
    EXPECT_FALSE(Sequence::singleton);
    engine::StartupHooks::Run(engine::StartupPhase::BeforeFirstSceneLoad);
    EXPECT_TRUE(Delay::singleton);
    EXPECT_TRUE(Sequence::singleton);
}

TEST_F(TimingHookTest, WithoutARunnerRequestsAreLoggedAndDropped) {
    bool called = false;
    // Zero frames would normally run inside the request, so this also shows that the runner is
    // checked before the action is called.
    DelayPlayer player = Delay::Frames(0, [&] { called = true; });
    Ondravex::SequencePlayer sequence = Sequence::Start(0.0f, [&](float) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(player.onStop);
    EXPECT_FALSE(sequence.SequenceRoutine.IsSet());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Delay has no runner"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sequence has no runner"));
    // Stopping a player that never got a routine is allowed.
    sequence.Stop();
}

}  // namespace
