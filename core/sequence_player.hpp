#pragma once
// The handle of one running sequence. Stop ends it without its end function;
// an empty handle, or one whose sequence has finished, ignores Stop.

#include "engine/routine/routine.hpp"

namespace Ondravex {

class SequencePlayer {
public:
    SequencePlayer() = default;
    explicit SequencePlayer(engine::RoutineHandle routine) : SequenceRoutine(routine) {}

    void Stop();

    // The routine on the sequence runner.
    engine::RoutineHandle SequenceRoutine;
};

}  // namespace Ondravex
