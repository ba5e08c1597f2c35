/*
 * Tests coroutine routines owned by a behaviour: when they resume, and what ends them early. Small
 * routines append to a shared list of steps at each stage, and the tests start them on a host, run
 * frames and compare the list. Its order shows the place of each wait within a frame. A counter
 * raised by a destructor shows when a suspended routine's frame is destroyed, and the captured log
 * shows refusals and exceptions.
 */
#include "engine/routine/routine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

// Adds nothing of its own: a plain behaviour to own the routines.
class Host : public Behaviour {};

// Counts its destruction, so a destroyed suspended routine shows that its locals ended.
struct Witness {
    explicit Witness(int* c) : counter(c) {}
    // A copy would be destroyed too and raise the count twice for one routine.
    Witness(const Witness&) = delete;
    ~Witness() { ++*counter; }
    int* counter;
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host& host = GameObject::Create("host").AddComponent<Host>();
    Steps steps;
};

// The routine outlives the call that makes it and keeps just the pointer, so the list must exist
// until the routine has ended.
Routine Frames(Steps* steps) {
    steps->push_back("start");
    co_await NextFrame();
    steps->push_back("frame " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    steps->push_back("frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsToItsFirstSuspensionInsideStartAndThenOncePerFrame) {
    RoutineHandle handle = host.StartRoutine(Frames(&steps));
    EXPECT_EQ(steps, (Steps{"start"}));
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(3);
    // The third frame adds nothing, since the routine ended in the second.
    EXPECT_EQ(steps, (Steps{"start", "frame 1", "frame 2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

Routine Seconds(Steps* steps, bool real) {
    if (real) {
        co_await WaitForSecondsRealtime(1.0f);
    } else {
        co_await WaitForSeconds(1.0f);
    }
    steps->push_back(real ? "real" : "scaled");
}

TEST_F(RoutineTest, ScaledWaitsStopWithTheTimeScaleRealWaitsDoNot) {
    host.StartRoutine(Seconds(&steps, false));
    host.StartRoutine(Seconds(&steps, true));
    Time::SetTimeScale(0);
    // One and a half real seconds pass the realtime wait, while at scale 0 the other gains
    // nothing.
    RunFor(1.5f);
    EXPECT_EQ(steps, (Steps{"real"}));
    Time::SetTimeScale(1);
    RunFor(0.9f);
    EXPECT_EQ(steps, (Steps{"real"}));
    // The scaled wait has now seen 0.9 + 0.2 = 1.1 seconds, past its 1.0; after 0.9 it was still
    // short.
    RunFor(0.2f);
    EXPECT_EQ(steps, (Steps{"real", "scaled"}));
}

Routine Until(Steps* steps, const bool* flag) {
    // The condition is a local of the routine and so survives the suspension. It reads the flag
    // through the pointer each time it is tested, which lets the test raise it later.
    WaitUntil raised([flag] { return *flag; });
    co_await raised;
    steps->push_back("until");
    co_await WaitForEndOfFrame();
    steps->push_back("end of frame " + std::to_string(Time::frameCount()));
}

class Updater : public Behaviour {
public:
    Steps* steps = nullptr;
    void Update() override { steps->push_back("update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { steps->push_back("late " + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, ConditionsAreTestedAfterUpdateAndEndOfFrameComesLast) {
    bool flag = false;
    host.StartRoutine(Until(&steps, &flag));
    RunFrames(2);
    EXPECT_TRUE(steps.empty());
    // Added after the first two frames, so the list holds the entries of frame 3 alone.
    GameObject::Create("u").AddComponent<Updater>().steps = &steps;
    flag = true;
    RunFrames(1);
    // Everything falls within one frame: the condition passes between Update and LateUpdate, and
    // the end-of-frame wait begun there finishes in that same frame.
    EXPECT_EQ(steps, (Steps{"update 3", "until", "late 3", "end of frame 3"}));
}

Routine Child(Steps* steps) {
    steps->push_back("child in");
    co_await NextFrame();
    steps->push_back("child out");
}

Routine Parent(Steps* steps) {
    steps->push_back("parent in");
    // The child starts at once, inside the parent's own start, and the parent goes on in the frame
    // where the child ends, with no extra frame between.
    co_await Child(steps);
    steps->push_back("parent out");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    host.StartRoutine(Parent(&steps));
    EXPECT_EQ(steps, (Steps{"parent in", "child in"}));
    RunFrames(1);
    EXPECT_EQ(steps, (Steps{"parent in", "child in", "child out", "parent out"}));
}

// Takes the handle by pointer because its value exists only once StartRoutine has returned. The
// routine reads it after its first suspension, when the test has assigned it.
Routine StopsItself(Steps* steps, Host* host, RoutineHandle* self) {
    steps->push_back("before");
    co_await NextFrame();
    host->StopRoutine(*self);
    steps->push_back("after stop");  // runs on to the next suspension
    co_await NextFrame();
    steps->push_back("never");
}

TEST_F(RoutineTest, StopFromInsideEndsAtTheNextSuspension) {
    RoutineHandle handle;
    handle = host.StartRoutine(StopsItself(&steps, &host, &handle));
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{"before", "after stop"}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Forever(Steps* steps, int* destroyed) {
    // The loop has no exit, so this local is destroyed only when the suspended routine itself is.
    Witness witness(destroyed);
    while (true) {
        co_await NextFrame();
        steps->push_back("tick");
    }
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesDisablingDoesNot) {
    int destroyed = 0;
    host.StartRoutine(Forever(&steps, &destroyed));
    host.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(steps, (Steps{"tick"}));
    host.gameObject().SetActive(false);
    // No frame has run since the deactivation, so the routine was destroyed within SetActive
    // itself.
    EXPECT_EQ(destroyed, 1);
    host.gameObject().SetActive(true);
    RunFrames(2);
    // Activating the object again does not bring the routine back.
    EXPECT_EQ(steps, (Steps{"tick"}));
}

TEST_F(RoutineTest, DestroyingTheBehaviourEndsItsSuspendedRoutineAndItsLocals) {
    int destroyed = 0;
    RoutineHandle a = host.StartRoutine(Forever(&steps, &destroyed));
    RoutineHandle b = host.StartRoutine(Child(&steps));
    Destroy(&host);
    // Destroy takes effect later, so the locals are still alive here and end during the next
    // frame. The host reference must not be used after that.
    EXPECT_EQ(destroyed, 0);
    RunFrames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    host.gameObject().SetActive(false);
    RoutineHandle handle = host.StartRoutine(Frames(&steps));
    EXPECT_FALSE(handle.IsSet());
    // Not even the step before the first suspension was recorded: making a routine runs none of
    // its body.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start while its game object is inactive"));
}

// Tries to start a routine on itself from its own destroy callback.
class LastWish : public Behaviour {
public:
    Steps* steps = nullptr;
    RoutineHandle* handle = nullptr;
    // Writes the result through a pointer, because the behaviour is gone by the time the test
    // looks at it.
    void OnDestroy() override { *handle = StartRoutine(Frames(steps)); }
};

TEST_F(RoutineTest, StartIsRefusedOnADyingBehaviourAndOnATemplate) {
    const struct {
        const char* name;
        bool destroyObject;
    } dying[] = {{"its object destroyed", true}, {"the behaviour alone destroyed", false}};
    for (const auto& c : dying) {
        SCOPED_TRACE(c.name);
        RoutineHandle handle;
        auto& wish = GameObject::Create("wish").AddComponent<LastWish>();
        wish.steps = &steps;
        wish.handle = &handle;
        if (c.destroyObject) {
            DestroyImmediate(&wish.gameObject());
        } else {
            DestroyImmediate(&wish);
        }
        EXPECT_FALSE(handle.IsSet());
    }
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>(
                  2, "A routine cannot start while its behaviour is being destroyed")));

    // Cleared so that the comparison below sees the prefab's message alone.
    log.Clear();
    RoutineHandle fromBuilder;
    Prefabs::Register("Busy", [&](GameObject& root) {
        fromBuilder = root.AddComponent<Host>().StartRoutine(Frames(&steps));
    });
    GameObject* busy = Prefabs::Find("Busy");
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(fromBuilder.IsSet());
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"A routine cannot start on a prefab; start it on a copy"}));
    // The copy is active and could run routines, so the empty list shows that neither the
    // builder's attempt nor the copying started one.
    Instantiate(*busy);  // running routines are not copied
    RunFrames(2);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

Routine StoppedByItsCondition(Host* host, Steps* steps) {
    // The condition stops the routine that holds it. The routine's frame has to live until the
    // call returns, since the lambda still uses its captures after the deactivation.
    WaitUntil stopping([host, steps] {
        host->gameObject().SetActive(false);  // stops every routine of the host, this one too
        steps->push_back("condition returns");
        return true;
    });
    co_await stopping;
    steps->push_back("never");
}

TEST_F(RoutineTest, AWaitConditionThatStopsItsOwnRoutineEndsItOnceItReturns) {
    RoutineHandle handle = host.StartRoutine(StoppedByItsCondition(&host, &steps));
    RunFrames(2);
    // Returning true does not resume the routine, because the stop came first.
    EXPECT_EQ(steps, (Steps{"condition returns"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

Routine Throws(Steps* steps) {
    // Suspends first, so the exception is thrown while a frame runs and not inside StartRoutine.
    co_await NextFrame();
    steps->push_back("throwing");
    throw std::runtime_error("bad content");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    RoutineHandle handle = host.StartRoutine(Throws(&steps));
    RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad content"));
}

Routine ThrowingCondition(Steps* steps) {
    // The return type is spelled out because a body that just throws would be deduced as void.
    WaitUntil broken([]() -> bool { throw std::runtime_error("broken condition"); });
    co_await broken;
    steps->push_back("never");
}

TEST_F(RoutineTest, AConditionThatThrowsEndsOnlyItsRoutine) {
    RoutineHandle bad = host.StartRoutine(ThrowingCondition(&steps));
    RoutineHandle good = host.StartRoutine(Frames(&steps));
    RunFrames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken condition"));
    // The healthy routine keeps its usual pace, although the broken one was started before it on
    // the same host.
    EXPECT_EQ(steps, (Steps{"start", "frame 1", "frame 2"}));
    EXPECT_FALSE(good.IsRunning());
}

}  // namespace
}  // namespace engine
