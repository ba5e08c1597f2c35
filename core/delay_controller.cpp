#include "core/delay_controller.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/delay.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/game_object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/time/time.hpp"

namespace Ondravex {

namespace {

const engine::StartupHook kInit(engine::StartupPhase::BeforeFirstSceneLoad,
                                [] { DelayController::Init(); });

engine::Routine NextFrameRoutine(DelayAction action) {
    co_await engine::NextFrame();
    action();
}

engine::Routine FramesRoutine(DelayAction action, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
        co_await engine::NextFrame();
    }
    action();
}

engine::Routine EndOfFrameRoutine(DelayAction action) {
    co_await engine::WaitForEndOfFrame();
    action();
}

// The condition is first tested in the frame after the request. It is called
// from inside the routine, so a condition that throws ends only this wait.
engine::Routine UntilRoutine(std::function<bool()> condition, DelayAction action) {
    do {
        co_await engine::NextFrame();
    } while (!condition());
    action();
}

}  // namespace

void DelayController::Init() {
    if (Delay::singleton) return;
    engine::GameObject& host = engine::GameObject::Create("Delay");
    Delay::singleton = &host.AddComponent<DelayController>();
    engine::DontDestroyOnLoad(host);
}

void DelayController::AddCall(DelayAction method, float countDown, DelayPlayer& player) {
    const uint64_t id = ++lastId_;
    calls_.push_back(DelayedCallInfo{
        .Method = std::move(method), .CountDown = countDown, .Valid = true, .Id = id});
    player.onStop = [runner = engine::Ref<DelayController>(this), id] {
        if (DelayController* owner = runner.Get()) owner->StopCall(id);
    };
}

void DelayController::StopCall(uint64_t id) {
    const auto found = std::lower_bound(
        calls_.begin(), calls_.end(), id,
        [](const DelayedCallInfo& call, uint64_t wanted) { return call.Id < wanted; });
    if (found != calls_.end() && found->Id == id) found->Valid = false;
}

void DelayController::WaitForEndOfFrame(DelayAction action, DelayPlayer& player) {
    SetRoutineStop(StartRoutine(EndOfFrameRoutine(std::move(action))), player);
}

void DelayController::WaitForNextFrame(DelayAction action, DelayPlayer& player) {
    SetRoutineStop(StartRoutine(NextFrameRoutine(std::move(action))), player);
}

void DelayController::WaitForFrames(DelayAction action, int frameCount, DelayPlayer& player) {
    SetRoutineStop(StartRoutine(FramesRoutine(std::move(action), frameCount)), player);
}

void DelayController::WaitUntil(std::function<bool()> condition, DelayAction action,
                                DelayPlayer& player) {
    if (!condition) {
        engine::Log::Error("Delay.Until needs a condition; nothing was scheduled", this);
        return;
    }
    SetRoutineStop(StartRoutine(UntilRoutine(std::move(condition), std::move(action))), player);
}

void DelayController::SetRoutineStop(const engine::RoutineHandle& routine, DelayPlayer& player) {
    player.onStop = [runner = engine::Ref<DelayController>(this), routine] {
        if (DelayController* owner = runner.Get()) owner->StopRoutine(routine);
    };
}

void DelayController::Update() {
    const float frameTime = engine::Time::deltaTime();
    // The size is read afresh each step, so calls requested by a called action
    // are counted down in this same walk; but only those requested before it
    // are called, or a call that asks for itself again would never let the
    // frame end.
    const std::size_t requestedBefore = calls_.size();
    bool anyDue = false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        DelayedCallInfo& call = calls_[i];
        call.CountDown -= frameTime;
        if (i >= requestedBefore || call.CountDown > 0.0f) continue;
        anyDue = true;
        if (!call.Valid) continue;
        // Taken out before it runs: a request appended by the action may move the list.
        DelayAction method = std::move(call.Method);
        // One failing action must not take the other pending calls down with it.
        try {
            method();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A delayed call failed: ") + e.what(), this);
        } catch (...) {
            engine::Log::Error("A delayed call failed with an unknown error", this);
        }
    }
    if (!anyDue) return;
    // The due entries leave in one pass that keeps the rest in request order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (i < requestedBefore && calls_[i].CountDown <= 0.0f) continue;
        if (kept != i) calls_[kept] = std::move(calls_[i]);
        ++kept;
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
}

}  // namespace Ondravex
