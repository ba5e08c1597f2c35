/*
 * Implements the hand-over between nested routines and the scheduler. Awaiting a routine passes
 * the parent's RoutineState to the child and makes the child current; the wait types call Park,
 * which notes when to go on; a finishing child hands control back to its parent. The innermost
 * coroutine sits in state->current, and the scheduler resumes that one directly.
 */
#include "engine/routine/routine.hpp"

#include <exception>

#include "engine/log/log.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/routine/routine_scheduler.hpp"
#include "engine/time/time.hpp"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    // After a failure the parent is not resumed: the no-op handle returns control to
    // RoutineScheduler::Resume, which sees failed and ends the whole chain.
    if (promise.continuation && promise.state != nullptr && !promise.state->failed) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends, as a whole; the rest of the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what(),
                   state != nullptr ? state->owner.Get() : nullptr);
    } catch (...) {
        Log::Error("Routine ended by an unknown exception",
                   state != nullptr ? state->owner.Get() : nullptr);
    }
    if (state != nullptr) state->failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes before the new one is taken; std::exchange empties other, so the
        // frame is not destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state != nullptr) state->current = child;
    return child;
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::IsRunning(id_);
}

namespace detail {

void Park(Routine::Handle h, RoutineWait wait, float seconds, std::function<bool()>* until) {
    RoutineState* state = h.promise().state;
    if (state == nullptr) return;
    state->current = h;
    state->wait = wait;
    state->parkFrame = Time::frameCount();
    state->until = until;
    // With 2.0 s on the clock and 0.5 s asked for, deadline becomes 2.5, compared later with the
    // same clock.
    if (wait == RoutineWait::Seconds) state->deadline = Time::timeAsDouble() + seconds;
    if (wait == RoutineWait::RealSeconds)
        state->deadline = Time::realtimeSinceStartupAsDouble() + seconds;
}

}  // namespace detail

}  // namespace engine
