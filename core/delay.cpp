/*
 * Schedules actions by handing them to one shared runner held in singleton. Each request goes
 * through Runner, which throws outside play and returns null when there is no runner; the action
 * is then dropped and the caller gets a default-made DelayPlayer. Otherwise the player is passed
 * along with the action and then returned. Overloads with an owner tie the action to that object's
 * life, and those with swapped arguments forward to their twin.
 */
#include "core/delay.hpp"

#include <utility>

#include "core/ondravex_exception.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/object.hpp"

using Ondravex::DelayController;
using Ondravex::DelayPlayer;

namespace {

// After this, requests made in play are logged and dropped until singleton is set again.
const engine::StaticReset kReset([] { Delay::singleton = nullptr; });

// Throws while the game is not running; null (and logged) when the start-up
// hook never made the runner.
DelayController* Runner() {
    // Tested before the runner, so a request outside play throws whether or not a runner exists.
    if (!engine::Application::isPlaying())
        throw Ondravex::Exceptions::OndravexException("Cant use delay outside playmode!");
    DelayController* runner = Delay::singleton.Get();
    if (runner == nullptr)
        engine::Log::Error(
            "Delay has no runner (DelayController::Init has not run); the call is dropped");
    return runner;
}

// An empty action stays empty, so the runner skips it instead of failing on it.
Ondravex::DelayAction Owned(const engine::Object& owner, Delay::Action action) {
    if (!action) return nullptr;
    return engine::BindToOwner(owner, std::move(action));
}

}  // namespace

DelayPlayer Delay::Wait(float delay, Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner()) runner->AddCall(std::move(action), delay, player);
    return player;
}

DelayPlayer Delay::Wait(Action action, float delay) {
    return Wait(delay, std::move(action));
}

DelayPlayer Delay::Until(Condition condition, Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner())
        runner->WaitUntil(std::move(condition), std::move(action), player);
    return player;
}

DelayPlayer Delay::Until(Action action, Condition condition) {
    return Until(std::move(condition), std::move(action));
}

DelayPlayer Delay::EndOfFrame(Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner()) runner->WaitForEndOfFrame(std::move(action), player);
    return player;
}

DelayPlayer Delay::NextFrame(Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner()) runner->WaitForNextFrame(std::move(action), player);
    return player;
}

DelayPlayer Delay::Frames(int frameCount, Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner())
        runner->WaitForFrames(std::move(action), frameCount, player);
    return player;
}

DelayPlayer Delay::Frames(Action action, int frameCount) {
    return Frames(frameCount, std::move(action));
}

DelayPlayer Delay::Wait(const engine::Object& owner, float delay, Action action) {
    DelayPlayer player;
    // Owned is called only when there is a runner, so a dropped call binds nothing.
    if (DelayController* runner = Runner())
        runner->AddCall(Owned(owner, std::move(action)), delay, player);
    return player;
}

DelayPlayer Delay::Until(const engine::Object& owner, Condition condition, Action action) {
    // Wrapping an empty condition would give a callable that tests as non-empty and throws
    // std::bad_function_call when run, so the empty one is passed on instead.
    if (!condition) return Until(std::move(condition), std::move(action));
    // A dead owner ends the wait at its next test instead of keeping it polling forever.
    Condition ownedCondition = [ref = engine::RefBase(&owner), condition = std::move(condition)] {
        // The owner is tested first, so a condition that uses the owner is not run after its
        // destruction. The wait then counts as met, and the bound action does nothing.
        return !ref.IsAlive() || condition();
    };
    DelayPlayer player;
    if (DelayController* runner = Runner())
        runner->WaitUntil(std::move(ownedCondition), Owned(owner, std::move(action)), player);
    return player;
}

DelayPlayer Delay::EndOfFrame(const engine::Object& owner, Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner())
        runner->WaitForEndOfFrame(Owned(owner, std::move(action)), player);
    return player;
}

DelayPlayer Delay::NextFrame(const engine::Object& owner, Action action) {
    DelayPlayer player;
    if (DelayController* runner = Runner())
        runner->WaitForNextFrame(Owned(owner, std::move(action)), player);
    return player;
}

DelayPlayer Delay::Frames(const engine::Object& owner, int frameCount, Action action) {
    DelayPlayer player;
    // The action is bound before the hand-over, so even a count of 0, which runs it inside this
    // call, goes through the owner check.
    if (DelayController* runner = Runner())
        runner->WaitForFrames(Owned(owner, std::move(action)), frameCount, player);
    return player;
}
