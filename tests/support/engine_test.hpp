#pragma once
// The test harness: a fresh engine for every test (every static reset), the
// game marked as playing, a fixed frame step, frame stepping, a log capture
// and scripted input: `input.Press(engine::KeyCode::Space); RunFrames(1);`
// (see engine/input/scripted_input.hpp for the calls).

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/application.hpp"
#include "engine/app/runtime.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Runtime::ResetAll();
        engine::Application::SetPlaying(true);
    }
    ~EngineTest() override { engine::Runtime::ResetAll(); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(step);
    }
    // Frames until at least the given seconds of unscaled time have passed.
    void RunFor(float seconds) {
        const double until = engine::Time::unscaledTime() + static_cast<double>(seconds) - 1e-6;
        while (engine::Time::unscaledTime() < until) engine::Runtime::Frame(step);
    }
    // Frames until the condition holds; false when the limit ran out first.
    bool RunUntil(const std::function<bool()>& condition, int frameLimit = 10000) {
        for (int i = 0; i < frameLimit; ++i) {
            if (condition()) return true;
            engine::Runtime::Frame(step);
        }
        return condition();
    }

    float step = 1.0f / 60.0f;
    engine::CaptureSink log;
    // Plays into the input step of the frames this test runs.
    engine::ScriptedInput input;
};

}  // namespace testing_support
