/*
 * Drives Runtime::Frame from the window's loop and draws from inside it. The constructor registers
 * Draw as the drawing step, so each frame call builds the draw lists and renders into the back
 * buffer; Show then presents it. Both loops poll events before a frame and stop after showing the
 * one in which a quit was asked for.
 */
#include "engine/window/window_runner.hpp"

#include <chrono>

#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/headless_runner.hpp"
#include "engine/app/runtime.hpp"
#include "engine/camera/camera.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/window.hpp"

namespace engine {

// The registered step holds this object's address, so the destructor has to replace it before the
// object is gone.
WindowRunner::WindowRunner(Window& window) : window_(window) {
    FrameSteps::Register(FrameStep::Drawing, [this] { Draw(); });
}

WindowRunner::~WindowRunner() {
    FrameSteps::Register(FrameStep::Drawing, {});
}

int WindowRunner::drawCalls() const {
    return window_.renderer().drawCalls();
}

int WindowRunner::RunRealTime() {
    using Clock = std::chrono::steady_clock;
    int ran = 0;
    Clock::time_point last{};
    // Set anew on each run because RunFrames switches sync off and drops the pacer.
    if (window_.SetVsync(true)) {
        pacer_.reset();
    } else if (!pacer_) {
        pacer_.emplace();
    }
    while (window_.PollEvents()) {
        if (pacer_) pacer_->WaitForFrame(window_.refreshRate());
        const Clock::time_point now = Clock::now();
        // The first frame has nothing to measure from: it is one refresh long.
        const float seconds = ran == 0 ? 1.0f / static_cast<float>(window_.refreshRate())
                                       : std::chrono::duration<float>(now - last).count();
        last = now;
        Runtime::Frame(seconds, seconds);
        ++ran;
        // A quit by the window arrives before a frame that could be kept, so
        // every frame is kept while a picture of the last one is wanted.
        Show(keepLastFrame_);
        if (Application::quitRequested()) break;
    }
    return ran;
}

int WindowRunner::RunFrames(long long frames) {
    int ran = 0;
    window_.SetVsync(false);
    pacer_.reset();
    // The count is tested first, so a limit of zero or less returns without polling events.
    while (ran < frames && window_.PollEvents()) {
        // The step ignores real time: a target rate of 50 makes each frame 0.02 seconds long.
        Runtime::Frame(1.0f / static_cast<float>(HeadlessRunner::FrameRate()));
        ++ran;
        // Only the frame known to be the last is read back, which spares the others the cost.
        Show(keepLastFrame_ && (ran == frames || Application::quitRequested()));
        if (Application::quitRequested()) break;
    }
    return ran;
}

void WindowRunner::Draw() {
    scene_.Build(Camera::main());
    ui_.Build();
    window_.renderer().Draw(scene_, ui_, window_.drawableWidth(), window_.drawableHeight());
}

void WindowRunner::Show(bool keep) {
    if (keep) {
        // Read before the swap, since the back buffer's contents are undefined after it.
        lastFrame_.width = window_.drawableWidth();
        lastFrame_.height = window_.drawableHeight();
        window_.renderer().ReadPixels(lastFrame_.width, lastFrame_.height, lastFrame_.pixels);
    }
    window_.SwapBuffers();
}

}  // namespace engine
