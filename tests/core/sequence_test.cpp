/*
 * Drives timed sequences with frames of known length and compares the exact progress values they
 * hand to their tick callback. The fixture's callbacks write down each tick and each end together
 * with the frame it came in, so a test can start a sequence, run frames, and then judge both the
 * values and their timing. The plain tests cover start, finish, stop and time scale zero, and a
 * table runs the same half-second sequence through the different argument orders. The scene tests
 * then replace or destroy things while a sequence is running, to tell sequences with an owner from
 * those without.
 */
#include "core/sequence.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/sequence_controller.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/find.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "timing_test.hpp"

namespace {

using engine::Time;
using Ondravex::SequencePlayer;
using Ticks = std::vector<float>;

class SequenceTest : public core_testing::TimingTest {
protected:
    // The first tick adds the frame time of the frame Start runs in, so give it one.
    SequenceTest() { RunQuarters(1); }

    // The callback holds a pointer to the fixture, so a sequence must not tick after the test
    // object is gone. It notes the frame beside the value, which keeps the two lists the same
    // length unless a test clears one.
    Sequence::Tick Record() {
        return [this](float t) {
            ticks.push_back(t);
            tickFrames.push_back(Time::frameCount());
        };
    }
    // Counts ends instead of setting a flag, so that an end called twice shows up as 2.
    Sequence::Action End() {
        return [this] {
            ++ended;
            endFrame = Time::frameCount();
        };
    }

    Ticks ticks;
    std::vector<int64_t> tickFrames;
    int ended = 0;
    // Stays -1 until an end has been called; a frame count is not expected to match it by chance.
    int64_t endFrame = -1;
};

// With no time to spread over, the sequence skips progress 0 and ticks 1 once, and its routine is
// already over when Start returns. Stopping it then must do nothing.
TEST_F(SequenceTest, ZeroDurationTicksOneAndEndsInsideStart) {
    SequencePlayer player = Sequence::Start(0.0f, Easing::BounceOut, Record(), End());
    EXPECT_EQ(ticks, (Ticks{1.0f}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(player.SequenceRoutine.IsRunning());
    player.Stop();
    // A negative duration behaves like zero. The two frames that follow would show any late tick
    // or second end from either sequence.
    Sequence::Start(Record(), End(), -1.0f);
    RunQuarters(2);
    EXPECT_EQ(ticks, (Ticks{1.0f, 1.0f}));
    EXPECT_EQ(ended, 2);
}

TEST_F(SequenceTest, TheFirstTickRunsInsideStartAtProgressZero) {
    Sequence::Start(1.0f, Easing::QuadOut, Record());
    EXPECT_EQ(ticks, (Ticks{0.0f}));
}

TEST_F(SequenceTest, TheLastTickIsExactlyOneAndTheEndFollowsInTheSameFrame) {
    // 0.06 s at 60 frames a second: progress 0, 5/18, 10/18 and 15/18, then 1.
    step = 1.0f / 60.0f;
    // One frame at the new step makes the frame Start runs in 1/60 s long. Its time counts towards
    // the second tick, so the constructor's quarter second would jump straight past 0.06 s.
    RunFrames(1);
    Sequence::Start(0.06f, Easing::QuadIn, Record(), End());
    RunFrames(10);
    ASSERT_EQ(ticks.size(), 5u);
    const float expected[] = {0.0f, 5.0f / 18.0f, 10.0f / 18.0f, 15.0f / 18.0f};
    // QuadIn squares the progress, so the second tick is (5/18)², about 0.077. The fifth would be
    // at 20/18 and is held to 1, which is compared exactly, without a tolerance.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ticks[i], expected[i] * expected[i], 1e-5f) << i;
    EXPECT_EQ(ticks.back(), 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(endFrame, tickFrames.back());
    // The closing 1 takes the place of the next frame's ordinary tick; it is not an extra tick in
    // the frame of the fourth.
    EXPECT_EQ(tickFrames.back(), tickFrames[3] + 1);
}

TEST_F(SequenceTest, AStoppedSequenceGetsNoFurtherTicksAndNoEnd) {
    SequencePlayer player = Sequence::Start(1.0f, Record(), End());
    RunQuarters(1);
    // The second Stop checks that stopping twice is harmless. The eight frames after it last 2 s,
    // twice the duration, so a sequence still alive would have ended.
    player.Stop();
    player.Stop();
    RunQuarters(8);
    EXPECT_EQ(ticks, (Ticks{0.0f, 0.25f}));
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(player.SequenceRoutine.IsRunning());
}

TEST_F(SequenceTest, AtTimeScaleZeroItTicksTheSameValueAndNeverEnds) {
    Time::SetTimeScale(0.0f);
    // Runs a frame at scale zero before Start, so that the frame Start runs in adds no time
    // either.
    RunQuarters(1);
    Sequence::Start(0.5f, Record(), End());
    RunQuarters(20);
    // One tick inside Start and one for each of the 20 frames make 21, all at progress 0.
    EXPECT_EQ(ticks, Ticks(21, 0.0f));
    EXPECT_EQ(ended, 0);
    Time::SetTimeScale(1.0f);
    RunQuarters(3);
    EXPECT_EQ(ticks.back(), 1.0f);
    EXPECT_EQ(ended, 1);
}

// One way of calling Start. The callable is handed an owner, a tick and an end whatever the form
// takes, and the lambda behind it passes on only what its form has room for.
struct FormCase {
    const char* form;
    std::function<SequencePlayer(const engine::Object&, const Sequence::Tick&,
                                 const Sequence::Action&)>
        start;
    bool eased;  // QuadIn where the form takes an easing, Linear otherwise
    // False means the form has no end argument, so the recorded end must not be called.
    bool hasEnd;
};

TEST_F(SequenceTest, EveryFormFillsInItsDefaults) {
    using T = Sequence::Tick;
    using A = Sequence::Action;
    const engine::Object& owner = engine::GameObject::Create("owner");
    const FormCase cases[] = {
        {"tick, duration", [](auto&, const T& t, const A&) { return Sequence::Start(t, 0.5f); },
         false, false},
        {"duration, tick", [](auto&, const T& t, const A&) { return Sequence::Start(0.5f, t); },
         false, false},
        {"tick, duration, ease",
         [](auto&, const T& t, const A&) { return Sequence::Start(t, 0.5f, Easing::QuadIn); }, true,
         false},
        {"duration, ease, tick",
         [](auto&, const T& t, const A&) { return Sequence::Start(0.5f, Easing::QuadIn, t); }, true,
         false},
        {"duration, tick, end",
         [](auto&, const T& t, const A& e) { return Sequence::Start(0.5f, t, e); }, false, true},
        {"tick, end, duration",
         [](auto&, const T& t, const A& e) { return Sequence::Start(t, e, 0.5f); }, false, true},
        {"duration, ease, tick, end",
         [](auto&, const T& t, const A& e) { return Sequence::Start(0.5f, Easing::QuadIn, t, e); },
         true, true},
        {"tick, end, duration, ease",
         [](auto&, const T& t, const A& e) { return Sequence::Start(t, e, 0.5f, Easing::QuadIn); },
         true, true},
        {"owner, duration, tick",
         [](auto& o, const T& t, const A&) { return Sequence::Start(o, 0.5f, t); }, false, false},
        {"owner, duration, ease, tick",
         [](auto& o, const T& t, const A&) { return Sequence::Start(o, 0.5f, Easing::QuadIn, t); },
         true, false},
        {"owner, duration, tick, end",
         [](auto& o, const T& t, const A& e) { return Sequence::Start(o, 0.5f, t, e); }, false,
         true},
        {"owner, duration, ease, tick, end",
         [](auto& o, const T& t, const A& e) {
             return Sequence::Start(o, 0.5f, Easing::QuadIn, t, e);
         },
         true, true},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.form);
        // The recorders belong to the fixture and are shared by all cases, so each case starts
        // from empty ones.
        ticks.clear();
        ended = 0;
        c.start(owner, Record(), End());
        RunQuarters(2);
        // A quarter second is half of the 0.5 s, so the middle tick is 0.5 when linear and 0.5² =
        // 0.25 with QuadIn. That one value tells whether the easing, or its default, got through.
        EXPECT_EQ(ticks, (Ticks{0.0f, c.eased ? 0.25f : 0.5f, 1.0f}));
        EXPECT_EQ(ended, c.hasEnd ? 1 : 0);
    }
}

// Something in a scene that animates itself.
class Buoy : public engine::Behaviour {};

// Starts in a scene holding one buoy, with an empty scene registered to move to. A frame is run
// after LoadScene before a test looks the buoy up.
class SequenceSceneTest : public SequenceTest {
protected:
    SequenceSceneTest() {
        engine::SceneManager::Register("Pier", [](engine::Scene&) {
            engine::GameObject::Create("buoy").AddComponent<Buoy>();
        });
        engine::SceneManager::Register("Harbour", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Pier");
        RunQuarters(1);
    }
};

// Without an owner the sequence is tied to no scene object, so replacing the scene costs it no
// tick. Four frames reach 1; the fifth would show a tick too many.
TEST_F(SequenceSceneTest, ASequenceRunsOnAcrossASceneLoad) {
    Sequence::Start(1.0f, Record(), End());
    engine::SceneManager::LoadScene("Harbour");
    RunQuarters(5);
    EXPECT_EQ(ticks, (Ticks{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(ended, 1);
}

TEST_F(SequenceSceneTest, ASequenceWhoseOwnerDiedGetsNoTicksAndNoEnd) {
    const Buoy& buoy = *engine::FindObjectOfType<Buoy>();
    Sequence::Start(buoy, 1.0f, Easing::SineInOut, Record(), End());
    // This tick came from inside Start. The buoy goes with its scene, and the same list is
    // expected after six frames, which is longer than the 1 s duration.
    EXPECT_EQ(ticks, (Ticks{0.0f}));
    engine::SceneManager::LoadScene("Harbour");
    RunQuarters(6);
    EXPECT_EQ(ticks, (Ticks{0.0f}));
    EXPECT_EQ(ended, 0);
}

TEST_F(SequenceSceneTest, ABoundSequenceEndsWhenItsOwnerDiesAtAnyTimeScale) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << timeScale);
        // The pass before destroyed the buoy, so the scene is loaded again to get a new one.
        engine::SceneManager::LoadScene("Pier");
        RunQuarters(1);
        ticks.clear();
        Time::SetTimeScale(timeScale);
        const Buoy& buoy = *engine::FindObjectOfType<Buoy>();
        // At scale 1 the frames below add up to 0.75 s, well short of 2 s, so only the owner's
        // death can be what ends the routine.
        const SequencePlayer player = Sequence::Start(buoy, 2.0f, Record(), End());
        RunQuarters(1);
        // The buoy reference dangles from here on and must not be used again.
        engine::DestroyImmediate(&buoy.gameObject());
        RunQuarters(2);
        EXPECT_FALSE(player.SequenceRoutine.IsRunning()) << "its routine is over, not parked";
        EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
        // One tick inside Start and one in the frame before the owner was destroyed; the two
        // frames after it add none.
        EXPECT_EQ(ticks.size(), 2u);
        EXPECT_EQ(ended, 0);
        Time::SetTimeScale(1.0f);
    }
}

// The fixture has called Init once already, so the call here is the second. It must keep the first
// runner and leave no spare one behind, which is why the objects are counted as well.
TEST_F(SequenceTest, InitMakesOneRunnerKeptAcrossSceneLoads) {
    const Ondravex::SequenceController* runner = Sequence::singleton.Get();
    ASSERT_NE(runner, nullptr);
    Ondravex::SequenceController::Init();
    EXPECT_EQ(Sequence::singleton.Get(), runner);
    EXPECT_EQ(engine::FindObjectsOfType<Ondravex::SequenceController>().size(), 1u);
    EXPECT_EQ(runner->gameObject().name, "Sequencer");
    // Living in this scene is what carries the runner through a scene load.
    EXPECT_EQ(&runner->gameObject().scene(), &engine::SceneManager::DontDestroyOnLoadScene());
}

}  // namespace
