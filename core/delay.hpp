#pragma once
// The game's one-line timer: run an action after some seconds, next frame, at
// the end of this frame, after n frames, or once a condition holds. Pending
// calls outlive the scene that asked for them; a caller whose callback touches
// itself passes itself as the owner (or binds the callback with
// engine::BindToOwner), so the call does nothing once the owner is destroyed.
//
// Every operation throws Ondravex::Exceptions::OndravexException while the
// game is not running, and schedules nothing.

#include <functional>

#include "core/delay_controller.hpp"
#include "core/delay_player.hpp"
#include "engine/object/ref.hpp"

namespace engine {
class Object;
}

class Delay {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    // Called at the runner's per-frame step once `delay` seconds of scaled
    // time have passed; never inside the request, even for 0.
    static Ondravex::DelayPlayer Wait(float delay, Action action);
    static Ondravex::DelayPlayer Wait(Action action, float delay);
    // Tested once per frame from the next frame on.
    static Ondravex::DelayPlayer Until(Condition condition, Action action);
    static Ondravex::DelayPlayer Until(Action action, Condition condition);
    // After the current frame has been drawn.
    static Ondravex::DelayPlayer EndOfFrame(Action action);
    static Ondravex::DelayPlayer NextFrame(Action action);
    // With 0 or fewer frames the action runs before this returns.
    static Ondravex::DelayPlayer Frames(int frameCount, Action action);
    static Ondravex::DelayPlayer Frames(Action action, int frameCount);

    // The same, bound to an owner: nothing is called once the owner is destroyed.
    static Ondravex::DelayPlayer Wait(const engine::Object& owner, float delay, Action action);
    static Ondravex::DelayPlayer Until(const engine::Object& owner, Condition condition,
                                       Action action);
    static Ondravex::DelayPlayer EndOfFrame(const engine::Object& owner, Action action);
    static Ondravex::DelayPlayer NextFrame(const engine::Object& owner, Action action);
    static Ondravex::DelayPlayer Frames(const engine::Object& owner, int frameCount, Action action);

    // The runner, made once per process by DelayController::Init.
    static inline engine::Ref<Ondravex::DelayController> singleton;
};
