#include "core/sequence_controller.hpp"

#include <utility>

#include "core/ease.hpp"
#include "core/sequence.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/time/time.hpp"

namespace Ondravex {

namespace {

const engine::StartupHook kInit(engine::StartupPhase::BeforeFirstSceneLoad,
                                [] { SequenceController::Init(); });

// An unset owner is an unbound sequence, never gone.
bool Gone(const engine::RefBase& owner) {
    return !owner.IsUnset() && !owner.IsAlive();
}

// Progress stays below 1 inside the loop; the closing tick is exactly 1 so
// that whatever is animated lands on its end value. The owner is looked at
// before every call, so its death ends the routine, not only its callbacks.
engine::Routine Interpolation(engine::RefBase owner, float duration,
                              std::function<void(float)> tick, std::function<void()> onEnd,
                              Easing ease) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (Gone(owner)) co_return;
        if (tick) tick(Ease::Evaluate(elapsed / duration, ease));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (Gone(owner)) co_return;
    if (tick) tick(1.0f);
    if (onEnd && !Gone(owner)) onEnd();
}

}  // namespace

void SequenceController::Init() {
    if (Sequence::singleton) return;
    engine::GameObject& host = engine::GameObject::Create("Sequencer");
    Sequence::singleton = &host.AddComponent<SequenceController>();
    engine::DontDestroyOnLoad(host);
}

SequencePlayer SequenceController::Interpolate(float duration, std::function<void(float)> tick,
                                               std::function<void()> onEnd, Easing ease) {
    return SequencePlayer(StartRoutine(
        Interpolation(engine::RefBase(), duration, std::move(tick), std::move(onEnd), ease)));
}

SequencePlayer SequenceController::Interpolate(const engine::Object& owner, float duration,
                                               std::function<void(float)> tick,
                                               std::function<void()> onEnd, Easing ease) {
    return SequencePlayer(StartRoutine(
        Interpolation(engine::RefBase(&owner), duration, std::move(tick), std::move(onEnd), ease)));
}

void SequenceController::Stop(const engine::RoutineHandle& routine) {
    StopRoutine(routine);
}

}  // namespace Ondravex
