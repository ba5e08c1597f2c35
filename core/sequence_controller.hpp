#pragma once
// The hidden runner behind Sequence: one object kept across scene loads on
// which every running sequence is a routine of its own.

#include <functional>

#include "core/easing.hpp"
#include "core/sequence_player.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex {

class SequenceController : public engine::Behaviour {
public:
    // Start-up hook: makes the object "Sequencer" with its runner, once, and
    // stores the runner in Sequence::singleton.
    static void Init();

    // Starts the sequence; its first tick runs inside this call.
    SequencePlayer Interpolate(float duration, std::function<void(float)> tick,
                               std::function<void()> onEnd, Easing ease);
    // Bound to an owner: the sequence ends, without further ticks or its end
    // function, as soon as the owner is gone, even while no time passes.
    SequencePlayer Interpolate(const engine::Object& owner, float duration,
                               std::function<void(float)> tick, std::function<void()> onEnd,
                               Easing ease);
    void Stop(const engine::RoutineHandle& routine);
};

}  // namespace Ondravex
