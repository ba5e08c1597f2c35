#pragma once
// The frame loop. One frame, identical headless and windowed:
//   1. a scene load asked for last frame happens
//   2. input is sampled                                   (FrameStep::InputSampling),
//      then the advertising and saved-game services' answers arrive
//   3. fixed steps of 0.02 s: fixed update, then physics
//      and its contact callbacks                          (FrameStep::Physics)
//   4. start, for behaviours enabled since the last frame
//   5. update
//   6. routines waiting for the next frame, for time or for a condition
//   7. late update, the UI layouts that something changed, then the cameras
//      are placed                                         (FrameStep::CameraPlacement)
//   8. deferred destroys
//   9. the audio mix, the immediate-mode GUI pass, then drawing, so that the
//      buttons laid out this frame are drawn with it      (FrameStep::Drawing)
//      (debug lines last one frame)
//  10. routines waiting for the end of the frame, then the store flushes its
//      log if something was saved and the last flush is a second old
// The named steps are run by the facility registered with them (frame_steps.hpp).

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
    // Before the program ends: every object destroyed (those of the scenes
    // with their callbacks), assets and engine statics dropped, so that no
    // object is left for static destruction, whatever order that runs in.
    static void Shutdown();

    // Longest frame the fixed steps catch up on, so a stall cannot snowball.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
