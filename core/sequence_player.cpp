/*
 * Ends a sequence by passing its routine to the runner.
 */
#include "core/sequence_player.hpp"

#include "core/sequence.hpp"

namespace Ondravex {

void SequencePlayer::Stop() {
    if (SequenceRoutine.IsSet()) Sequence::Stop(SequenceRoutine);
}

}  // namespace Ondravex
