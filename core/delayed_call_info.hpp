#pragma once
// One pending timed call of the deferred-call runner.

#include <functional>

namespace Ondravex {

struct DelayedCallInfo {
    std::function<void()> Method;
    // Seconds of scaled time still to wait.
    float CountDown = 0.0f;
    // Cleared by a stop; the entry then stays until its count-down ends, uncalled.
    bool Valid = true;
};

}  // namespace Ondravex
