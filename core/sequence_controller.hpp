#pragma once
// The hidden runner behind Sequence: one object kept across scene loads on
// which every running sequence is a routine of its own.

#include <functional>

#include "core/easing.hpp"
#include "core/sequence_player.hpp"
#include "engine/object/behaviour.hpp"

namespace Ondravex {

class SequenceController : public engine::Behaviour {
public:
    // Start-up hook: makes the object "Sequencer" with its runner, once, and
    // stores the runner in Sequence::singleton.
    static void Init();

    // Starts the sequence; its first tick runs inside this call.
    SequencePlayer Interpolate(float duration, std::function<void(float)> tick,
                               std::function<void()> onEnd, Easing ease);
    void Stop(const engine::RoutineHandle& routine);
};

}  // namespace Ondravex
