#pragma once
// The places in the frame that belong to a facility rather than to the
// behaviours: input sampling, the physics step with its contact callbacks,
// camera placement and drawing. Each facility registers its step once and the
// frame loop runs it at its place (Runtime::Frame lists the whole order).
//
// Registering a step again replaces what it ran, so that a test can put a
// recorder or a fake where a facility sits; an empty callback leaves the step
// empty.
//
// A facility may register from a static initialiser (a namespace-scope
// `const FrameStepRegistration` in a file the program links anyway: the
// engine is a plain static library). What is registered before the first test
// reset is the program's own wiring and comes back with every reset; what is
// registered after it (by a test, or at run time) is cleared by the next one.
// A static facility's own state is put back by its StaticReset.
//
// A step that belongs to an object, not to a static facility, is bound to it
// with BindToOwner, so it does nothing once the object is gone. A step may
// register its own place again while it runs; the running callback stays
// alive until it returns. Running a step allocates nothing.

#include <functional>

namespace engine {

enum class FrameStep {
    // After a pending scene load, before the fixed steps: input actions fire here.
    InputSampling,
    // Inside every fixed step, after the fixed updates: the simulation moves
    // and delivers its trigger and collision callbacks.
    Physics,
    // After the late updates and before the deferred destroys, so a camera
    // follows where the late updates left its target.
    CameraPlacement,
    // After the audio mix and the immediate-mode GUI pass; windowed only.
    Drawing,
};

class FrameSteps {
public:
    static void Register(FrameStep step, std::function<void()> run);
    // The frame loop only.
    static void Run(FrameStep step);
    // Back to what static initialisers registered; called by the engine reset.
    static void Reset();
};

// Registers a step from a static initialiser.
struct FrameStepRegistration {
    FrameStepRegistration(FrameStep step, std::function<void()> run);
};

}  // namespace engine
