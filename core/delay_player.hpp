#pragma once
// The handle of one deferred call. Stop cancels the call; an empty handle, a
// second Stop, or a Stop after the call ran does nothing.

#include "core/delay_action.hpp"

namespace Ondravex {

class DelayPlayer {
public:
    void Stop();

    // Cancels the request; empty once stopped.
    DelayAction onStop;
};

}  // namespace Ondravex
