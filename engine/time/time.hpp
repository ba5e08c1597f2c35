#pragma once
// The frame clock. The frame loop advances it once per frame; everything else
// only reads it. Scaled time stops with a time scale of 0; unscaled and real
// time do not. Real time is advanced by the loop too, so tests can move it
// apart from frame time.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static constexpr float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // -1 leaves the rate to the platform: 60 frames a second in our builds.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    static constexpr float kFixedDeltaTime = 0.02f;

    // Frame loop only: starts a frame of the given unscaled length.
    static void BeginFrame(float unscaledDelta, float realDelta);
    // Frame loop only: counts one fixed step.
    static void AdvanceFixed() { fixedTime_ += kFixedDeltaTime; }
    // Tests: real time moves without a frame (a stalled device, a long load).
    static void AdvanceRealtime(double seconds) { realtime_ += seconds; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline int targetFrameRate_ = -1;
};

// The wall clock, in UTC. Replaceable so that day changes and offline time can be tested.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    static void Set(std::function<TimePoint()> source);
    static void Reset();
};

}  // namespace engine
