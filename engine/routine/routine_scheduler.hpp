#pragma once
// Runs the routines of every behaviour: resumes each one when its wait is over,
// at the frame step its wait belongs to. Engine-internal; the game starts and
// stops routines through Behaviour. A routine is stopped, its frame ended,
// when its owner is released (see object.hpp), before the owner is freed.

#include <memory>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class GameObject;

struct RoutineState {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    Routine top;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    int64_t parkFrame = 0;
    double deadline = 0;
    std::function<bool()>* until = nullptr;
    bool running = false;
    bool dead = false;
    bool failed = false;
};

class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour& owner, Routine routine);
    static void Stop(uint64_t id);
    static void StopAll(const Behaviour& owner);
    // Stops every routine whose owner was released (or is gone).
    static void StopReleased();
    static bool IsRunning(uint64_t id);
    // Whether a routine of the behaviour (or of one under the object) is
    // running now, up the call stack.
    static bool IsRunningFor(const Behaviour& owner);
    static bool IsRunningUnder(const GameObject& root);

    // Frame step: routines waiting for the next frame, for time or for a condition.
    static void ResumeWaiting();
    // Last frame step: routines waiting for the end of the frame.
    static void ResumeEndOfFrame();

    static std::size_t Count();
    static void Reset();

private:
    static void Resume(RoutineState& state);
    static void Kill(RoutineState& state);
    static void Collect();
    static std::vector<std::unique_ptr<RoutineState>>& States();
    static inline int running_ = 0;
};

}  // namespace engine
