// Routines: cooperative tasks of the frame loop written as C++20 coroutines.
//
//   engine::Routine Blink(Light& light) {
//       while (true) {
//           co_await engine::wait_seconds(0.5);   // game time
//           light.toggle();
//       }
//   }
//
// A routine is started on a host component (`RoutineScheduler::start`), runs at once until its
// first wait, and is then resumed by the scheduler when its wait is over: at most once per frame.
// Awaiting another `Routine` runs it as a nested routine; the caller continues when it ends.
// A routine stops when it returns, when it is stopped by handle, or with its host (the host
// component destroyed or its node deactivated).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Until, EndOfFrame };
    Kind kind = Kind::None;
    double seconds = 0.0;   // Seconds: the length asked for
    double wake_time = 0.0; // Seconds: the game time at which the wait is over
    std::function<bool()> condition;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        // the running routine this frame belongs to
        std::coroutine_handle<> continuation; // the routine that awaits this one, if nested
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<>
            await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from a routine runs it nested, as part of the caller.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
            return attach_nested(child, parent.promise().state, parent);
        }
        void await_resume() const;
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class RoutineScheduler;
    static std::coroutine_handle<> attach_nested(Handle child, RoutineState* state,
                                                 std::coroutine_handle<> parent) noexcept;
    Handle release() { return std::exchange(handle_, {}); }
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Identifies a started routine, to stop it later or ask whether it still runs. 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {

// Sets what the current routine waits for; used by the awaitables below.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept;
    void await_resume() const noexcept {}
};

} // namespace detail

// Waits `seconds` of game time (the frame loop's time, not the wall clock).
detail::WaitAwaiter wait_seconds(double seconds);
// Waits until `condition` holds; it is checked once per frame, from the next frame on.
// With GCC 12 a temporary inside a `co_await` expression may be destroyed twice, so a condition
// that owns something (a lambda capturing a shared_ptr) is made a named waiter first:
//   auto answered = engine::wait_until([done] { return *done; });
//   co_await answered;
detail::WaitAwaiter wait_until(std::function<bool()> condition);
// Waits while `condition` holds; checked once per frame, from the next frame on.
detail::WaitAwaiter wait_while(std::function<bool()> condition);
// Waits for the next frame.
detail::WaitAwaiter next_frame();
// Waits for the end of the frame: after every step and the drawing of this frame (or of the
// next one, when the routine has already been resumed in this frame).
detail::WaitAwaiter end_of_frame();

} // namespace engine
