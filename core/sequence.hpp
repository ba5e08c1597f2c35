#pragma once
// Animates a value from 0 to 1 over a duration of scaled time: the tick gets
// the eased progress every frame (the first time inside Start), then exactly
// 1, then the end function runs. Sequences outlive the scene that started
// them; a caller whose callbacks touch itself passes itself as the owner, so
// the sequence ends once the owner is destroyed.
//
// Every Start throws Ondravex::Exceptions::OndravexException while the game
// is not running, and starts nothing.

#include <functional>

#include "core/easing.hpp"
#include "core/sequence_controller.hpp"
#include "core/sequence_player.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class Object;
}

class Sequence {
public:
    using Tick = std::function<void(float)>;
    using Action = std::function<void()>;

    // A missing easing is Linear, a missing end function none.
    static Ondravex::SequencePlayer Start(Tick tick, float duration);
    static Ondravex::SequencePlayer Start(float duration, Tick tick);
    static Ondravex::SequencePlayer Start(Tick tick, float duration, Easing ease);
    static Ondravex::SequencePlayer Start(float duration, Easing ease, Tick tick);
    static Ondravex::SequencePlayer Start(float duration, Tick tick, Action onEnded);
    static Ondravex::SequencePlayer Start(Tick tick, Action onEnded, float duration);
    static Ondravex::SequencePlayer Start(float duration, Easing ease, Tick tick, Action onEnded);
    static Ondravex::SequencePlayer Start(Tick tick, Action onEnded, float duration, Easing ease);

    // The same, bound to an owner: once the owner is destroyed the sequence
    // ends, without further ticks or its end function, also while no time passes.
    static Ondravex::SequencePlayer Start(const engine::Object& owner, float duration, Tick tick);
    static Ondravex::SequencePlayer Start(const engine::Object& owner, float duration, Easing ease,
                                          Tick tick);
    static Ondravex::SequencePlayer Start(const engine::Object& owner, float duration, Tick tick,
                                          Action onEnded);
    static Ondravex::SequencePlayer Start(const engine::Object& owner, float duration, Easing ease,
                                          Tick tick, Action onEnded);

    // Ends the sequence without its end function; nothing without a runner.
    static void Stop(const engine::RoutineHandle& routine);

    // The runner, made once per process by SequenceController::Init.
    static inline engine::Ref<Ondravex::SequenceController> singleton;
};
