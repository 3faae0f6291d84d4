// The coroutine machinery behind routines: nesting, final hand-over and the wait awaitables.
#include "engine/routine/routine.h"

#include "engine/routine/routine_scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        // A nested routine ended: its caller goes on within the same resume.
        if (promise.state != nullptr) {
            // The scheduler resumes the leaf, so it must point at the caller again before the
            // caller reaches its next wait.
            promise.state->leaf = promise.continuation;
        }
        return promise.continuation;
    }
    if (promise.state != nullptr) {
        // Only marked here: the frame stays suspended at its end, and the scheduler destroys it
        // after control returns from resume.
        promise.state->finished = true;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::attach_nested(Handle child, RoutineState* state,
                                               std::coroutine_handle<> parent) noexcept {
    // The child shares the caller's record, so a wait inside it lands where the scheduler looks.
    child.promise().state = state;
    child.promise().continuation = parent;
    if (state != nullptr) {
        state->leaf = child;
    }
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // A nested failure is thrown again in the caller, which may catch it; uncaught, it climbs
    // level by level to the root, where the scheduler logs it.
    if (child && child.promise().failure) {
        std::rethrow_exception(child.promise().failure);
    }
}

namespace detail {

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> self) noexcept {
    RoutineState* state = self.promise().state;
    if (state == nullptr) {
        return;
    }
    state->wait = std::move(wait);
    // The scheduler's due check refuses a routine in the frame where its wait began, so even
    // wait_seconds(0) lasts until the next frame.
    state->waited_since_frame = state->scheduler->frame();
    if (state->wait.kind == RoutineWait::Kind::Seconds) {
        // The deadline is absolute game time, fixed when the wait starts: 0.5 s asked for at time
        // 10 ends at 10.5.
        state->wait.wake_time = state->scheduler->time() + state->wait.seconds;
    }
}

} // namespace detail

detail::WaitAwaiter wait_seconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::Seconds, seconds, 0.0, {}}};
}

detail::WaitAwaiter wait_until(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0.0, 0.0, std::move(condition)}};
}

detail::WaitAwaiter wait_while(std::function<bool()> condition) {
    // An empty condition gets wrapped as well, so wait_until's handling of empty ones does not
    // apply and calling it throws std::bad_function_call.
    return wait_until([condition = std::move(condition)] { return !condition(); });
}

detail::WaitAwaiter next_frame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0, 0.0, {}}};
}

detail::WaitAwaiter end_of_frame() {
    return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0.0, 0.0, {}}};
}

} // namespace engine
