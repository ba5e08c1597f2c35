#pragma once
// The input step, run once a frame at FrameStep::InputSampling:
//   1. the devices start a new frame (edges cleared, deltas back to zero);
//   2. every source is polled and its events are applied in order; each
//      pointer change reaches the UI's EventSystem as it is applied, as the
//      real pointer's would (mouse buttons 0-2 and the primary touch; while
//      the cursor is locked the mouse presses and moves nothing in the UI,
//      but a release still ends a press the UI took);
//   3. each active PlayerInput that may switch control schemes follows the
//      device that was used;
//   4. every enabled action is sampled, in the order they were enabled, and
//      raises its callbacks. An action enabled during the step is first
//      sampled in the next one.
// In steady state the step allocates nothing.
//
// The registries below are engine-internal: sources, actions and players add
// and remove themselves, and each leaves in the same step in which it ends.

#include "engine/input/device_state.hpp"

namespace engine {

class InputAction;
class InputSource;
class PlayerInput;

class InputSystem {
public:
    static void Sample();
    static const DeviceState& devices();

    static void AddSource(InputSource& source);
    static void RemoveSource(const InputSource& source);
    static void AddEnabled(InputAction& action);
    static void RemoveEnabled(const InputAction& action);
    static void AddPlayer(PlayerInput& player);
    static void RemovePlayer(const PlayerInput& player);
    // For tests and diagnostics.
    static int enabledActionCount();
    static int playerCount();

    // Devices at rest, every action disabled without callbacks, no player;
    // sources stay, as their owners do. Called by Runtime::ResetAll.
    static void Reset();
};

}  // namespace engine
