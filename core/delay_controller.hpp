#pragma once
// The hidden runner behind Delay: one object kept across scene loads that
// counts down every timed call in one walk per frame and hosts the
// frame-counted and conditional waits as routines.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/delay_action.hpp"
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
    // A timed call allocates nothing once the list has grown to its size.
    void AddCall(DelayAction method, float countDown, DelayPlayer& player);
    void WaitForEndOfFrame(DelayAction action, DelayPlayer& player);
    void WaitForNextFrame(DelayAction action, DelayPlayer& player);
    void WaitForFrames(DelayAction action, int frameCount, DelayPlayer& player);
    void WaitUntil(std::function<bool()> condition, DelayAction action, DelayPlayer& player);

    // In request order. Read it between frames: due entries leave after the walk.
    const std::vector<DelayedCallInfo>& Calls() const { return calls_; }

    // Counts every entry down; calls the due ones requested before this walk began.
    void Update() override;

private:
    void StopCall(uint64_t id);
    void SetRoutineStop(const engine::RoutineHandle& routine, DelayPlayer& player);

    // Ids rise in list order: entries are appended and removed, never reordered.
    std::vector<DelayedCallInfo> calls_;
    uint64_t lastId_ = 0;
};

}  // namespace Ondravex
