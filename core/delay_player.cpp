#include "core/delay_player.hpp"

#include <utility>

namespace Ondravex {

void DelayPlayer::Stop() {
    if (!onStop) return;
    // Taken out first, so a stop that reaches this handle again finds it spent.
    DelayAction stop = std::exchange(onStop, nullptr);
    stop();
}

}  // namespace Ondravex
