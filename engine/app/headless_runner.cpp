/*
 * Steps Runtime::Frame by one period of the target rate, read afresh before each frame, so a
 * change from 60 to 30 makes the next frame 1/30 s long.
 */
#include "engine/app/headless_runner.hpp"

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/time/time.hpp"

namespace engine {

int HeadlessRunner::FrameRate() {
    const int rate = Time::targetFrameRate();
    return rate > 0 ? rate : kPlatformFrameRate;
}

int HeadlessRunner::Run(int frames) {
    int ran = 0;
    while (ran < frames && !Application::quitRequested()) {
        const int rate = FrameRate();
        if (pacer_) pacer_->WaitForFrame(rate);
        Runtime::Frame(1.0f / static_cast<float>(rate));
        ++ran;
    }
    return ran;
}

}  // namespace engine
