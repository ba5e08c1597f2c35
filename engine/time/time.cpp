/*
 * Keeps the frame clock's totals and answers the UTC time from a replaceable source.
 */
#include "engine/time/time.hpp"

#include <algorithm>

namespace engine {

namespace {
// A local static is built on first use, whatever the order of static initialisation.
std::function<WallClock::TimePoint()>& ClockSource() {
    static std::function<WallClock::TimePoint()> source;
    return source;
}
}  // namespace

void Time::SetTimeScale(float scale) {
    timeScale_ = std::max(0.0f, scale);
}

void Time::BeginFrame(float unscaledDelta, float realDelta) {
    ++frameCount_;
    // Negative lengths count as 0, so a frame never turns time back. At a scale of 0.5, 0.02 adds
    // 0.01 to time_.
    unscaledDeltaTime_ = std::max(0.0f, unscaledDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    realtime_ += std::max(0.0f, realDelta);
}

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    realtime_ = 0;
    fixedTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    targetFrameRate_ = -1;
}

WallClock::TimePoint WallClock::UtcNow() {
    const auto& source = ClockSource();
    // An empty source means the system clock.
    return source ? source() : std::chrono::system_clock::now();
}

void WallClock::Set(std::function<TimePoint()> source) {
    ClockSource() = std::move(source);
}

void WallClock::Reset() {
    ClockSource() = nullptr;
}

}  // namespace engine
