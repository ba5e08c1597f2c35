/*
 * Checks that the headless loop advances time by one period of the target rate per frame, paced or
 * not, and that it stops once the application quits. Paced runs use a fake clock held by the
 * fixture, which jumps straight to each requested time, so the sleeps can be counted without
 * waiting.
 */
#include "engine/app/headless_runner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using std::chrono::milliseconds;

class HeadlessRunnerTest : public testing_support::EngineTest {
protected:
    // A clock that moves only by the sleeps the pacer asks for.
    FramePacer FakePacer() {
        // Both functions capture the fixture, so the pacer must not outlive it.
        return FramePacer(FramePacer::Source{
            .now = [this] { return now; },
            .sleepUntil =
                [this](FramePacer::Clock::time_point due) {
                    sleptUntil.push_back(due);
                    now = due;
                },
        });
    }

    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::time_point> sleptUntil;
};

struct RateCase {
    int targetFrameRate;
    int frameRate;
};

TEST_F(HeadlessRunnerTest, FramesAreOnePeriodOfTheTargetRatePacedOrNot) {
    // A rate of -1 or 0 falls back to 60 frames a second.
    const RateCase cases[] = {
        {-1, 60},  // left to the platform
        {0, 60},  {30, 30}, {60, 60}, {144, 144},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.targetFrameRate);
        Time::SetTargetFrameRate(c.targetFrameRate);
        EXPECT_EQ(HeadlessRunner::FrameRate(), c.frameRate);
        const float period = 1.0f / static_cast<float>(c.frameRate);

        HeadlessRunner().Run(1);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), period);

        sleptUntil.clear();
        // The clock runs on from case to case, so each case measures from its own start.
        const auto start = now;
        HeadlessRunner(FakePacer()).Run(3);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), period);
        // Game time keeps to the clock: two sleeps of one period between three frames.
        ASSERT_EQ(sleptUntil.size(), 2u);
        // Dividing last matters: at 60 this gives 33,333,333 ns, while doubling a truncated period
        // of 16,666,666 would fall one short.
        EXPECT_EQ(sleptUntil.back() - start,
                  std::chrono::nanoseconds(2'000'000'000LL / c.frameRate));
    }
}

class QuitsAtFrame : public Behaviour {
public:
    int frame = 0;
    void Update() override {
        if (Time::frameCount() == frame) Application::Quit();
    }
};

TEST_F(HeadlessRunnerTest, StopsWithoutWaitingOnceTheApplicationQuits) {
    GameObject::Create("quitter").AddComponent<QuitsAtFrame>().frame = 3;
    HeadlessRunner runner(FakePacer());
    // The frame that quits still counts. The two sleeps come before frames 2 and 3, and none
    // follows the quit.
    EXPECT_EQ(runner.Run(10), 3);
    EXPECT_EQ(sleptUntil.size(), 2u);
    // Quitting outlasts the run, so running again does no frame and no sleep.
    EXPECT_EQ(runner.Run(10), 0);
    EXPECT_EQ(sleptUntil.size(), 2u);
}

}  // namespace
}  // namespace engine
