// Runs the routines of the frame loop. The engine calls `resume_due` once per frame after the
// frame steps and `resume_end_of_frame` after drawing; a routine is resumed at most once per
// frame. Stopping a routine that is running (itself, or the one that started this call)
// takes effect when it next suspends.
#pragma once

#include "engine/routine/routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Log;

// The scheduler's record of one started routine.
struct RoutineState {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    const Component* host = nullptr;
    Routine::Handle root;         // owns the whole stack of nested routines
    std::coroutine_handle<> leaf; // the innermost routine, the one to resume
    RoutineWait wait;
    std::uint64_t waited_since_frame = 0;
    std::uint64_t last_resumed_frame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Log& log) : log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` on `host` and runs it at once up to its first wait.
    RoutineHandle start(const Component& host, Routine routine);
    // Stops the routine; no effect on a routine that has ended or was never started.
    void stop(RoutineHandle handle);
    // Stops every routine started on `host`.
    void stop_all(const Component& host);
    // Stops every routine.
    void stop_everything();
    bool is_running(RoutineHandle handle) const;
    std::size_t running_count() const;

    // The frame loop's clock, set by the engine at the start of each frame.
    void set_time(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    std::uint64_t frame() const { return frame_; }
    double time() const { return time_; }
    // Resumes every routine whose timed, next-frame or condition wait is over.
    void resume_due();
    // Resumes every routine that waits for the end of the frame.
    void resume_end_of_frame();

private:
    RoutineState* find(std::uint64_t id) const;
    // Runs the routine up to its next wait; `counts` says whether this is a resume of the frame
    // (every resume but the first run on start).
    void resume(RoutineState& state, bool counts);
    void destroy_frames(RoutineState& state);
    bool due(const RoutineState& state) const;
    void collect();

    const Log& log_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t next_id_ = 0;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    int passes_ = 0;            // > 0 while a resume pass walks the list
    bool has_finished_ = false; // some record waits to be collected
};

} // namespace engine
