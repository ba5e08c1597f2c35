#pragma once
// Runs the frame loop without a window: frames of the target frame rate,
// either back to back (as fast as they go) or paced in real time.
//
// Every frame is one period of the target rate long, paced or not, so a run
// with a frame limit plays the same frames as a real-time run, only sooner.

#include <optional>
#include <utility>

#include "engine/app/frame_pacer.hpp"

namespace engine {

class HeadlessRunner {
public:
    // Frames run back to back.
    HeadlessRunner() = default;
    // Frames run in real time: each one waits until it is due.
    explicit HeadlessRunner(FramePacer pacer) : pacer_(std::move(pacer)) {}

    // Time::targetFrameRate(), or the platform's rate while the game leaves
    // it to the platform (-1, or any rate not above 0).
    static int FrameRate();
    static constexpr int kPlatformFrameRate = 60;

    // Stops early when the application asks to quit; answers the frames run.
    int Run(int frames);

private:
    std::optional<FramePacer> pacer_;
};

}  // namespace engine
