#include "core/delay_controller.hpp"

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

void Call(const std::function<void()>& action) {
    if (action) action();
}

engine::Routine NextFrameRoutine(std::function<void()> action) {
    co_await engine::NextFrame();
    Call(action);
}

engine::Routine FramesRoutine(std::function<void()> action, int frameCount) {
    for (int i = 0; i < frameCount; ++i) {
        co_await engine::NextFrame();
    }
    Call(action);
}

engine::Routine EndOfFrameRoutine(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame();
    Call(action);
}

// The condition is first tested in the frame after the request. It is called
// from inside the routine, so a condition that throws ends only this wait.
engine::Routine UntilRoutine(std::function<bool()> condition, std::function<void()> action) {
    do {
        co_await engine::NextFrame();
    } while (!condition());
    Call(action);
}

}  // namespace

void DelayController::Init() {
    if (Delay::singleton) return;
    engine::GameObject& host = engine::GameObject::Create("Delay");
    Delay::singleton = &host.AddComponent<DelayController>();
    engine::DontDestroyOnLoad(host);
}

void DelayController::AddCall(std::function<void()> method, float countDown, DelayPlayer& player) {
    auto call = std::make_shared<DelayedCallInfo>(
        DelayedCallInfo{.Method = std::move(method), .CountDown = countDown, .Valid = true});
    player.onStop = [weak = std::weak_ptr<DelayedCallInfo>(call)] {
        if (const auto stopped = weak.lock()) stopped->Valid = false;
    };
    calls_.push_back(std::move(call));
}

void DelayController::WaitForEndOfFrame(std::function<void()> action, DelayPlayer& player) {
    SetRoutineStop(StartRoutine(EndOfFrameRoutine(std::move(action))), player);
}

void DelayController::WaitForNextFrame(std::function<void()> action, DelayPlayer& player) {
    SetRoutineStop(StartRoutine(NextFrameRoutine(std::move(action))), player);
}

void DelayController::WaitForFrames(std::function<void()> action, int frameCount,
                                    DelayPlayer& player) {
    SetRoutineStop(StartRoutine(FramesRoutine(std::move(action), frameCount)), player);
}

void DelayController::WaitUntil(std::function<bool()> condition, std::function<void()> action,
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
    // One pass that keeps the pending entries packed at the front, in order.
    // The size is read afresh each step: calls requested by a called action
    // are appended behind and counted down in this same walk.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        DelayedCallInfo& call = *calls_[i];
        call.CountDown -= frameTime;
        if (call.CountDown > 0.0f) {
            if (kept != i) calls_[kept] = std::move(calls_[i]);
            ++kept;
            continue;
        }
        // Out of the list before it runs: the action may append to it.
        const std::shared_ptr<DelayedCallInfo> due = std::move(calls_[i]);
        if (!due->Valid || !due->Method) continue;
        // One failing action must not take the other pending calls down with it.
        try {
            due->Method();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("A delayed call failed: ") + e.what(), this);
        } catch (...) {
            engine::Log::Error("A delayed call failed with an unknown error", this);
        }
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
}

}  // namespace Ondravex
