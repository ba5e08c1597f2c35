#include "engine/app/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace engine {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// A clock that moves only when told: by the work a frame does, and by each
// sleep, which wakes `lateness` after the time it was asked for.
struct FakeClock {
    FramePacer::Clock::time_point now{seconds(1000)};
    nanoseconds lateness{0};
    std::vector<FramePacer::Clock::time_point> sleptUntil;

    FramePacer::Source Source() {
        return {
            .now = [this] { return now; },
            .sleepUntil =
                [this](FramePacer::Clock::time_point due) {
                    sleptUntil.push_back(due);
                    now = due + lateness;
                },
        };
    }
};

TEST(FramePacer, SleepsUntilEachFrameIsDueWithoutDrift) {
    FakeClock clock;
    clock.lateness = microseconds(700);
    FramePacer pacer(clock.Source());
    const auto start = clock.now;
    for (int frame = 0; frame <= 60; ++frame) {
        pacer.WaitForFrame(60);
        clock.now += milliseconds(frame % 2 == 0 ? 3 : 11);  // the frame's own work
    }
    ASSERT_EQ(clock.sleptUntil.size(), 60u);
    for (int frame = 1; frame <= 60; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(clock.sleptUntil[frame - 1], start + nanoseconds(frame * 1'000'000'000LL / 60));
    }
    // Sixty periods of a 60 Hz loop are one second, whatever the rounding of one period.
    EXPECT_EQ(clock.sleptUntil.back(), start + seconds(1));
}

struct PacedFrame {
    int workMs;
    // Where the pacer sleeps to before this frame, in ms from the first frame; none: no sleep.
    std::optional<int> sleepsUntilMs;
};

TEST(FramePacer, OverrunFrameStartsTheCountAgainInsteadOfBursting) {
    const PacedFrame frames[] = {
        {3, std::nullopt},            // the first frame is due at once
        {25, 10},                     // overruns: runs 10..35
        {2, std::nullopt},            // late already, so at once (35..37), not a catch-up burst
        {4, 45},                      // one period after the late frame started
        {1, 55},           {10, 65},  // exactly one period of work: the next one is due now
        {1, std::nullopt}, {1, 85},
    };
    FakeClock clock;
    FramePacer pacer(clock.Source());
    const auto start = clock.now;
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        const std::size_t sleepsBefore = clock.sleptUntil.size();
        pacer.WaitForFrame(100);
        if (frames[i].sleepsUntilMs) {
            ASSERT_EQ(clock.sleptUntil.size(), sleepsBefore + 1);
            EXPECT_EQ(clock.sleptUntil.back(), start + milliseconds(*frames[i].sleepsUntilMs));
        } else {
            EXPECT_EQ(clock.sleptUntil.size(), sleepsBefore);
        }
        clock.now += milliseconds(frames[i].workMs);
    }
}

TEST(FramePacer, NewRateCountsItsPeriodFromTheLastFrame) {
    FakeClock clock;
    FramePacer pacer(clock.Source());
    const auto start = clock.now;
    pacer.WaitForFrame(100);
    pacer.WaitForFrame(100);  // due at 10 ms
    pacer.WaitForFrame(50);   // 20 ms after the last frame
    pacer.WaitForFrame(50);
    pacer.WaitForFrame(0);  // no rate: no wait
    EXPECT_EQ(clock.sleptUntil, (std::vector{start + milliseconds(10), start + milliseconds(30),
                                             start + milliseconds(50)}));
}

}  // namespace
}  // namespace engine
