#pragma once
// The frame loop. One frame, identical headless and windowed:
//   1. a scene load asked for last frame happens
//   2. input is sampled
//   3. fixed steps of 0.02 s: fixed update, physics, contact callbacks
//   4. start, for behaviours enabled since the last frame
//   5. update
//   6. routines waiting for the next frame, for time or for a condition
//   7. late update, then the UI layouts that something changed
//   8. deferred destroys
//   9. the audio mix, drawing and the immediate-mode GUI pass (debug lines last one frame)
//  10. routines waiting for the end of the frame

namespace engine {

class Runtime {
public:
    // Marks the game as playing, runs both start-up phases and asks for the
    // first scene of the build list; the first frame loads it.
    static void Boot();
    static void Frame(float deltaSeconds) { Frame(deltaSeconds, deltaSeconds); }
    static void Frame(float deltaSeconds, float realDeltaSeconds);
    // Every engine static back to its start-up state, scenes dropped without callbacks.
    static void ResetAll();

    // Longest frame the fixed steps catch up on, so a stall cannot snowball.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

// Runs frames of a fixed length, for the headless program and for tests.
class HeadlessRunner {
public:
    explicit HeadlessRunner(float step = 1.0f / 60.0f) : step_(step) {}
    // Stops early when the application asks to quit; answers the frames run.
    int Run(int frames);

private:
    float step_;
};

}  // namespace engine
