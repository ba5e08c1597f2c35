#include "engine/app/frame_pacer.hpp"

#include <thread>
#include <utility>

namespace engine {

namespace {

// Computed from the frame count, not summed period by period, so a period
// that does not divide a second evenly loses nothing over a long run.
FramePacer::Clock::duration Elapsed(int64_t frames, int framesPerSecond) {
    const std::chrono::nanoseconds elapsed(frames * 1'000'000'000 / framesPerSecond);
    return std::chrono::duration_cast<FramePacer::Clock::duration>(elapsed);
}

}  // namespace

FramePacer::Source FramePacer::RealClock() {
    return Source{
        .now = [] { return Clock::now(); },
        .sleepUntil = [](Clock::time_point due) { std::this_thread::sleep_until(due); },
    };
}

FramePacer::FramePacer(Source source) : source_(std::move(source)) {}

void FramePacer::WaitForFrame(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const Clock::time_point now = source_.now();
    if (rate_ == 0) {
        StartCountingAt(now, framesPerSecond);
        return;
    }
    if (framesPerSecond != rate_)
        StartCountingAt(start_ + Elapsed(framesSinceStart_, rate_), framesPerSecond);
    const Clock::time_point due = start_ + Elapsed(framesSinceStart_ + 1, rate_);
    if (now >= due) {
        StartCountingAt(now, framesPerSecond);
        return;
    }
    source_.sleepUntil(due);
    ++framesSinceStart_;
}

void FramePacer::StartCountingAt(Clock::time_point start, int framesPerSecond) {
    start_ = start;
    framesSinceStart_ = 0;
    rate_ = framesPerSecond;
}

}  // namespace engine
