#pragma once
// Routines: C++20 coroutines that a behaviour runs across frames.
//
//   engine::Routine Blink(Ref<Light> light) {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5f);
//           ...
//       }
//   }
//   handle = StartRoutine(Blink(light));
//
// Rules that keep them safe: take parameters by value (the frame outlives the
// caller's arguments); never make a capturing lambda a coroutine; write each
// co_await as a statement of its own; and name a WaitUntil's predicate (or the
// awaiter) in a local first — g++ 12 destroys a lambda temporary written
// inside the co_await expression twice.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct RoutineState;

enum class RoutineWait : uint8_t {
    None,  // running, or about to be resumed
    NextFrame,
    Seconds,      // scaled time
    RealSeconds,  // real time since start-up
    Until,
    EndOfFrame,
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting another routine starts it at once and resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    friend struct RoutineState;
    friend class RoutineScheduler;
    Handle handle_;
};

// Identifies one started routine; stale handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    bool IsSet() const { return id_ != 0; }
    uint64_t Id() const { return id_; }
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;

private:
    uint64_t id_ = 0;
};

namespace detail {
// Parks the awaiting coroutine with the given wait.
void Park(Routine::Handle h, RoutineWait wait, float seconds, std::function<bool()>* until);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, RoutineWait::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled time; resumes at the earliest in the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, RoutineWait::Seconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, RoutineWait::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Tested once per frame, from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::Park(h, RoutineWait::Until, 0, &predicate); }
    void await_resume() const noexcept {}
};

// After the frame has been drawn: the last step of the current frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Park(h, RoutineWait::EndOfFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
