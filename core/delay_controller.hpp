#pragma once
// The hidden runner behind Delay: one object kept across scene loads that
// counts down every timed call in one walk per frame and hosts the
// frame-counted and conditional waits as routines.

#include <functional>
#include <memory>
#include <vector>

#include "core/delay_player.hpp"
#include "core/delayed_call_info.hpp"
#include "engine/object/behaviour.hpp"

namespace Ondravex {

class DelayController : public engine::Behaviour {
public:
    DelayController() = default;
    // Pending calls belong to exactly one runner.
    DelayController(const DelayController&) = delete;

    // Start-up hook: makes the object "Delay" with its runner, once, and
    // stores the runner in Delay::singleton.
    static void Init();

    // Each sets the player's onStop to cancel exactly this request.
    void AddCall(std::function<void()> method, float countDown, DelayPlayer& player);
    void WaitForEndOfFrame(std::function<void()> action, DelayPlayer& player);
    void WaitForNextFrame(std::function<void()> action, DelayPlayer& player);
    void WaitForFrames(std::function<void()> action, int frameCount, DelayPlayer& player);
    void WaitUntil(std::function<bool()> condition, std::function<void()> action,
                   DelayPlayer& player);

    // In request order. Read it between frames: during the walk it is being compacted.
    const std::vector<std::shared_ptr<DelayedCallInfo>>& Calls() const { return calls_; }

    void Update() override;

private:
    void SetRoutineStop(const engine::RoutineHandle& routine, DelayPlayer& player);

    // Shared with the handles (weakly), so a stop reaches its entry wherever the walk moved it.
    std::vector<std::shared_ptr<DelayedCallInfo>> calls_;
};

}  // namespace Ondravex
