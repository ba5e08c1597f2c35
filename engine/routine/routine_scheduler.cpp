/*
 * Keeps started routines in one list and moves them through running, parked and dead. Start runs a
 * routine straight away up to its first wait; the frame steps ResumeWaiting and ResumeEndOfFrame
 * then resume those that are due, in list order. Ending is split in two: Kill marks a state dead
 * and destroys its frames, while the list entry stays until Collect at the end of a frame step.
 * That lets loops over the list go on while routines start and stop others.
 */
#include "engine/routine/routine_scheduler.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {
// Counts from 1, since 0 means no routine, and Reset leaves it alone, so an old handle cannot
// match a later routine.
uint64_t NextRoutineId() {
    static uint64_t id = 0;
    return ++id;
}
// A condition that throws ends its routine, as an exception inside it would.
bool TestCondition(RoutineState& state) {
    if (state.until == nullptr) return false;
    try {
        return (*state.until)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception in its wait condition: ") + e.what(),
                   state.owner.Get());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception in its wait condition",
                   state.owner.Get());
    }
    state.failed = true;
    return false;
}

}  // namespace

std::vector<std::unique_ptr<RoutineState>>& RoutineScheduler::States() {
    static std::vector<std::unique_ptr<RoutineState>> states;
    return states;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = NextRoutineId();
    state->owner = Ref<Behaviour>(&owner);
    state->top = std::move(routine);
    // Set before the first resume, so that the first Park or nested await finds the state; the
    // coroutine has been suspended at its start until now.
    state->top.handle_.promise().state = state.get();
    state->current = state->top.handle_;
    // The reference stays good when the vector grows, as the unique_ptr moves and not the state it
    // points to.
    RoutineState& ref = *state;
    States().push_back(std::move(state));
    Resume(ref);
    return RoutineHandle(ref.id);
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.wait = RoutineWait::None;
    // Cleared before resuming: the predicate belongs to an awaiter in the frame, which may be gone
    // once the routine goes on.
    state.until = nullptr;
    std::coroutine_handle<> h = state.current;
    ++running_;
    h.resume();
    --running_;
    state.running = false;
    // Ends a routine that was stopped while it ran, threw, or finished. Done is asked of top,
    // because a finished child has already handed over to its parent.
    if (state.dead || state.failed || state.top.Done()) Kill(state);
}

void RoutineScheduler::Kill(RoutineState& state) {
    // Set first, so that a Stop called from a local's destructor finds the routine dead and leaves
    // it be.
    state.dead = true;
    if (state.running) return;  // ends when it next suspends
    // Destroying the frames runs the routine's local destructors now, while
    // its owner still exists.
    Routine frames = std::move(state.top);
    state.current = {};
    state.until = nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    if (id == 0) return;
    for (auto& state : States()) {
        if (state->id == id) {
            if (!state->dead) Kill(*state);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    auto& states = States();
    // Index loop: a destructor run by Kill may start routines elsewhere.
    for (std::size_t i = 0; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.owner == &owner && !state.dead) Kill(state);
    }
}

void RoutineScheduler::StopReleased() {
    auto& states = States();
    // Index loop: an ending frame may start routines elsewhere.
    for (std::size_t i = 0; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.dead) continue;
        const Behaviour* owner = state.owner.Get();
        if (owner == nullptr || owner->released_) Kill(state);
    }
}

bool RoutineScheduler::IsRunningFor(const Behaviour& owner) {
    if (running_ == 0) return false;
    for (const auto& state : States())
        if (state->running && state->owner == &owner) return true;
    return false;
}

bool RoutineScheduler::IsRunningUnder(const GameObject& root) {
    if (running_ == 0) return false;
    for (const auto& state : States()) {
        if (!state->running) continue;
        if (const Behaviour* owner = state->owner.Get())
            if (owner->transform().IsChildOf(root.transform())) return true;
    }
    return false;
}

bool RoutineScheduler::IsRunning(uint64_t id) {
    if (id == 0) return false;
    for (const auto& state : States())
        if (state->id == id) return !state->dead;
    return false;
}

void RoutineScheduler::ResumeWaiting() {
    auto& states = States();
    const int64_t frame = Time::frameCount();
    const std::size_t count = states.size();  // routines started now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states[i];
        // A routine parked in frame 10 has parkFrame 10, so it is passed over in frame 10 and
        // looked at from frame 11, even when it waits for 0 seconds.
        if (state.dead || state.running || state.parkFrame >= frame) continue;
        bool due = false;
        switch (state.wait) {
            case RoutineWait::NextFrame:
                due = true;
                break;
            case RoutineWait::Seconds:
                due = Time::timeAsDouble() >= state.deadline;
                break;
            case RoutineWait::RealSeconds:
                due = Time::realtimeSinceStartupAsDouble() >= state.deadline;
                break;
            case RoutineWait::Until:
                // The condition lives in the routine's frame: while it runs,
                // the routine counts as running, so its owner is not freed under it.
                state.running = true;
                ++running_;
                due = TestCondition(state);
                --running_;
                state.running = false;
                break;
            case RoutineWait::None:
            case RoutineWait::EndOfFrame:
                break;
        }
        if (state.failed || state.dead) {
            Kill(state);  // also ends one stopped by its own condition
        } else if (due) {
            Resume(state);
        }
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    auto& states = States();
    const std::size_t count = states.size();
    // No parkFrame test here: one visit per entry means a routine that waits for the end of the
    // frame again stays parked until the next such step.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states[i];
        if (!state.dead && !state.running && state.wait == RoutineWait::EndOfFrame) Resume(state);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    auto& states = States();
    // Dead states still on the call stack stay, as Resume reads them after the coroutine returns.
    states.erase(std::remove_if(
                     states.begin(), states.end(),
                     [](const std::unique_ptr<RoutineState>& s) { return s->dead && !s->running; }),
                 states.end());
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (const auto& state : States())
        if (!state->dead) ++n;
    return n;
}

void RoutineScheduler::Reset() {
    auto& states = States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        // With running cleared, Kill destroys the frames now instead of leaving that to Resume.
        states[i]->running = false;
        Kill(*states[i]);
    }
    states.clear();
    running_ = 0;
}

}  // namespace engine
