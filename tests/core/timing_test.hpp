#pragma once
// A fresh engine with both timing runners made, as the start-up hooks would,
// and frames of exact binary lengths so count-downs land on whole frames.

#include <string>
#include <vector>

#include "core/delay_controller.hpp"
#include "core/sequence_controller.hpp"
#include "engine/app/runtime.hpp"
#include "support/engine_test.hpp"

namespace core_testing {

using Journal = std::vector<std::string>;

class TimingTest : public testing_support::EngineTest {
protected:
    TimingTest() {
        Ondravex::DelayController::Init();
        Ondravex::SequenceController::Init();
    }

    // Quarter-second frames: every count-down here is a whole number of them.
    void RunQuarters(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(kQuarter);
    }

    static constexpr float kQuarter = 0.25f;
    Journal journal;
};

}  // namespace core_testing
