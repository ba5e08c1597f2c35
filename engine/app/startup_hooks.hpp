#pragma once
// Start-up hooks: functions the program runs once per process, in two phases,
// before the splash screen and before the first scene loads. Within a phase
// they run in no promised order. They register from static initialisers.

#include <functional>

namespace engine {

enum class StartupPhase { BeforeSplashScreen, BeforeFirstSceneLoad };

class StartupHooks {
public:
    static void Add(StartupPhase phase, std::function<void()> hook);
    // Runs the phase's hooks, the first time only.
    static void Run(StartupPhase phase);
    static bool HasRun(StartupPhase phase);
    // Tests: the phases may run again. Hooks registered by static initialisers
    // stay; those added since the first reset go.
    static void Reset();
};

struct StartupHook {
    StartupHook(StartupPhase phase, std::function<void()> hook);
};

// Puts a static back to its start-up state when the engine is reset for a test.
class StaticResets {
public:
    static void Add(std::function<void()> reset);
    static void RunAll();
};

struct StaticReset {
    explicit StaticReset(std::function<void()> reset);
};

}  // namespace engine
