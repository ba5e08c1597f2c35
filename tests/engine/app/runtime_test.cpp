/*
 * Exercises the runtime from start-up hooks through frames to shutdown, together with the clocks
 * and platform names it works with. Fixture tests advance the engine with RunFrames, some choosing
 * the step themselves. The exit test runs in a child process, because it has to end the process to
 * reach the destruction of statics.
 */
#include "engine/app/runtime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/asset.hpp"
#include "engine/assets/assets.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/prefabs.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"
#include "support/recorder.hpp"

namespace engine {
namespace {

class RuntimeTest : public testing_support::EngineTest {};

TEST_F(RuntimeTest, StartupPhasesRunOnceEachInOrderAndTheFirstFrameLoadsBuildIndexZero) {
    std::vector<std::string> order;
    // Added in the opposite order to the phases, so the expected result can come only from the
    // phase and not from the order of adding.
    StartupHooks::Add(StartupPhase::BeforeFirstSceneLoad, [&] { order.push_back("first scene"); });
    StartupHooks::Add(StartupPhase::BeforeSplashScreen, [&] { order.push_back("splash"); });
    SceneManager::Register("Opening", [&](Scene&) { order.push_back("built"); });
    SceneManager::SetBuildList({"Opening"});
    Runtime::Boot();
    // A second boot must not run the hooks again. Nor does booting build the scene: "built" is
    // absent until the first frame.
    Runtime::Boot();
    EXPECT_EQ(order, (std::vector<std::string>{"splash", "first scene"}));
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Opening");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(order.back(), "built");
}

class Fixed : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(RuntimeTest, FixedStepsFollowScaledTimeInStepsOfTwentyMilliseconds) {
    auto& fixed = GameObject::Create("f").AddComponent<Fixed>();
    // Fixed updates are withheld until Start has run, so one frame is spent on that and its count
    // thrown away.
    RunFrames(1);  // start
    fixed.steps = 0;
    step = 0.05f;
    // Each 50 ms frame holds two and a half steps of 20 ms. The remainder has to carry over for
    // four frames to reach 10; dropping it would give 8.
    RunFrames(4);  // 0.2 s
    EXPECT_EQ(fixed.steps, 10);
    // At scale zero no scaled time builds up, so no fixed step falls due although frames still
    // run.
    Time::SetTimeScale(0);
    RunFrames(4);
    EXPECT_EQ(fixed.steps, 10);
}

TEST_F(RuntimeTest, ClockTracksScaledUnscaledAndRealTimeApart) {
    Time::SetTimeScale(0.5f);
    // Sixty frames add up to one unscaled second, and to half a second of scaled time at this
    // scale.
    RunFrames(60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    // Moves real time alone, from 1 s to 11 s; no frame is counted for it.
    Time::AdvanceRealtime(10);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 11.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 60);
    WallClock::Set([] { return WallClock::TimePoint(std::chrono::hours(24)); });
    EXPECT_EQ(WallClock::UtcNow().time_since_epoch(), std::chrono::hours(24));
}

TEST_F(RuntimeTest, PlatformNamesParseCaseInsensitively) {
    EXPECT_EQ(ParsePlatform("android"), RuntimePlatform::Android);
    EXPECT_EQ(ParsePlatform("IPHONE"), RuntimePlatform::IPhone);
    EXPECT_EQ(ParsePlatform("Desktop"), RuntimePlatform::Desktop);
    // An unknown name gives no value rather than some default platform.
    EXPECT_EQ(ParsePlatform("toaster"), std::nullopt);
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
}

// Never finishes by itself, so a routine is still pending when shutdown begins and the final count
// of zero shows that it was dropped.
Routine Idle() {
    while (true) {
        co_await NextFrame();
    }
}

TEST_F(RuntimeTest, ShutdownTearsEveryObjectDownWithItsCallbacksAndLeavesNoObjectAlive) {
    testing_support::Journal journal;
    auto& here = GameObject::Create("here").AddComponent<testing_support::Recorder>(journal, "A");
    here.StartRoutine(Idle());
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<testing_support::Recorder>(journal, "K");
    // Objects kept across scene loads must go at shutdown too; the journal expects this one after
    // the scene's own object.
    DontDestroyOnLoad(kept);
    Prefabs::Register("Spare", [](GameObject& root) { GameObject::Create("part", &root); });
    ASSERT_NE(Prefabs::Find("Spare"), nullptr);
    Assets::Add(std::make_unique<Asset>("spare"));
    RunFrames(1);
    // Drops the entries made while starting, leaving only the teardown to compare.
    journal.clear();

    Runtime::Shutdown();
    EXPECT_EQ(journal, (testing_support::Journal{"A.OnDisable", "A.OnDestroy", "K.OnDisable",
                                                 "K.OnDestroy"}));
    // Assets are entries in the object table as well, so zero also means that the registered asset
    // was freed.
    EXPECT_EQ(ObjectTable::LiveCount(), 0u);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// The program's exit in a process of its own: the asset registry is made
// before the first object, so the object table is made after it and, at exit,
// destroyed before it. Shutting down first leaves the registry nothing to free.
TEST(RuntimeExitTest, AProgramThatShutsDownExitsCleanlyWhateverItsStaticsWereMadeIn) {
    // This style runs the test binary afresh for the child, so its statics are made anew. A plain
    // fork would inherit those that earlier tests had already made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The count is discarded, as the call is there only to construct the registry before the first
    // asset is made. std::exit runs the destructors of statics, and a crash among them would
    // change the expected exit code.
    EXPECT_EXIT(
        {
            (void)Assets::Count();
            Assets::Add(std::make_unique<Asset>("early"));
            Runtime::Shutdown();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
