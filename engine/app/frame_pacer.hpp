#pragma once
// Holds a real-time loop to a frame rate without spinning a core: before each
// frame it sleeps until the frame is due on a monotonic clock. Due times are
// counted from one start, so late wake-ups do not add up to drift; a frame
// that overran starts the count again from now instead of bursting through
// the frames it missed.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Where the pacer reads the time and how it sleeps; tests pass a fake.
    struct Source {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static Source RealClock();

    explicit FramePacer(Source source = RealClock());

    // Before each frame: returns once the frame is due at that many frames a
    // second. The first frame is due at once; after a change of rate the next
    // frame is due one new period after the last frame was. A rate of 0 or
    // less does not wait.
    void WaitForFrame(int framesPerSecond);

private:
    void StartCountingAt(Clock::time_point start, int framesPerSecond);

    Source source_;
    Clock::time_point start_{};
    int64_t framesSinceStart_ = 0;
    int rate_ = 0;
};

}  // namespace engine
