#pragma once
// Runs the routines of every behaviour: resumes each one when its wait is over,
// at the frame step its wait belongs to. Engine-internal; the game starts and
// stops routines through Behaviour.

#include <memory>
#include <vector>

#include "engine/routine/routine.hpp"

namespace engine {

struct RoutineState {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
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
    static bool IsRunning(uint64_t id);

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
};

}  // namespace engine
