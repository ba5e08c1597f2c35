#pragma once
// One pending timed call of the deferred-call runner.

#include <cstdint>

#include "core/delay_action.hpp"

namespace Ondravex {

struct DelayedCallInfo {
    DelayAction Method;
    // Seconds of scaled time still to wait.
    float CountDown = 0.0f;
    // Cleared by a stop; the entry then stays until its count-down ends, uncalled.
    bool Valid = true;
    // Given by the runner in request order, so a stop finds its entry by search.
    uint64_t Id = 0;
};

}  // namespace Ondravex
