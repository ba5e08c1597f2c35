/*
 * Brings the many argument orders of Start down to two calls on the runner, one without an owner
 * and one with. The short forms only reorder their arguments and fill in Linear or an empty end
 * function, so the play-mode check and the runner look-up happen once, in the full form they end
 * in. The callbacks are moved along the way into the routine, which owns them while it runs. Stop
 * takes its own path to the runner and neither throws nor logs.
 */
#include "core/sequence.hpp"

#include <utility>

#include "core/ondravex_exception.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/object.hpp"

using Ondravex::SequenceController;
using Ondravex::SequencePlayer;

namespace {

// Init returns early while the singleton is set, so clearing it lets a later Init make a new
// runner.
const engine::StaticReset kReset([] { Sequence::singleton = nullptr; });

// Throws while the game is not running; null (and logged) when the start-up
// hook never made the runner.
SequenceController* Runner() {
    if (!engine::Application::isPlaying())
        throw Ondravex::Exceptions::OndravexException("Cant use sequence outside playmode!");
    SequenceController* runner = Sequence::singleton.Get();
    // A missing runner is logged, not thrown: the caller gets null and hands back an empty player,
    // whose Stop does nothing.
    if (runner == nullptr)
        engine::Log::Error(
            "Sequence has no runner (SequenceController::Init has not run); nothing starts");
    return runner;
}

}  // namespace

// The unbound overloads below end here. It passes no owner on, so the routine runs to its end
// unless it is stopped.
SequencePlayer Sequence::Start(Tick tick, Action onEnded, float duration, Easing ease) {
    SequenceController* runner = Runner();
    if (runner == nullptr) return {};
    return runner->Interpolate(duration, std::move(tick), std::move(onEnded), ease);
}

SequencePlayer Sequence::Start(Tick tick, float duration) {
    return Start(std::move(tick), nullptr, duration, Easing::Linear);
}

SequencePlayer Sequence::Start(float duration, Tick tick) {
    return Start(std::move(tick), nullptr, duration, Easing::Linear);
}

SequencePlayer Sequence::Start(Tick tick, float duration, Easing ease) {
    return Start(std::move(tick), nullptr, duration, ease);
}

SequencePlayer Sequence::Start(float duration, Easing ease, Tick tick) {
    return Start(std::move(tick), nullptr, duration, ease);
}

SequencePlayer Sequence::Start(float duration, Tick tick, Action onEnded) {
    return Start(std::move(tick), std::move(onEnded), duration, Easing::Linear);
}

SequencePlayer Sequence::Start(Tick tick, Action onEnded, float duration) {
    return Start(std::move(tick), std::move(onEnded), duration, Easing::Linear);
}

SequencePlayer Sequence::Start(float duration, Easing ease, Tick tick, Action onEnded) {
    return Start(std::move(tick), std::move(onEnded), duration, ease);
}

SequencePlayer Sequence::Start(const engine::Object& owner, float duration, Tick tick) {
    return Start(owner, duration, Easing::Linear, std::move(tick), nullptr);
}

SequencePlayer Sequence::Start(const engine::Object& owner, float duration, Easing ease,
                               Tick tick) {
    return Start(owner, duration, ease, std::move(tick), nullptr);
}

SequencePlayer Sequence::Start(const engine::Object& owner, float duration, Tick tick,
                               Action onEnded) {
    return Start(owner, duration, Easing::Linear, std::move(tick), std::move(onEnded));
}

// The runner turns the owner's address into a reference that can tell whether the owner still
// lives; the sequence does not own it.
SequencePlayer Sequence::Start(const engine::Object& owner, float duration, Easing ease, Tick tick,
                               Action onEnded) {
    SequenceController* runner = Runner();
    if (runner == nullptr) return {};
    return runner->Interpolate(owner, duration, std::move(tick), std::move(onEnded), ease);
}

// Reads the singleton directly instead of through Runner, so a stop outside play mode does not
// throw.
void Sequence::Stop(const engine::RoutineHandle& routine) {
    if (SequenceController* runner = singleton.Get()) runner->Stop(routine);
}
