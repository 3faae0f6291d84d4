// The scheduler that resumes routines from the frame loop.
#include "engine/routine/routine_scheduler.h"

#include "engine/core/log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Game time is a sum of frame lengths; this absorbs its rounding so that a wait of 1 s ends on
// frame 30 at 30 frames per second rather than on frame 31.
constexpr double time_tolerance = 1e-9;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    stop_everything();
}

RoutineHandle RoutineScheduler::start(const Component& host, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    auto owned = std::make_unique<RoutineState>();
    RoutineState& state = *owned;
    state.id = ++next_id_;
    state.scheduler = this;
    state.host = &host;
    state.root = routine.release();
    state.root.promise().state = &state;
    state.leaf = state.root;
    state.waited_since_frame = frame_;
    routines_.push_back(std::move(owned));
    // Held back from collection until its first step is over, so `state` stays valid here.
    ++passes_;
    resume(state, false);
    --passes_;
    const RoutineHandle handle = state.finished ? RoutineHandle{} : RoutineHandle{state.id};
    collect();
    return handle;
}

RoutineState* RoutineScheduler::find(std::uint64_t id) const {
    // Records are appended with rising ids and removed in place, so the list stays sorted.
    auto it = std::lower_bound(
        routines_.begin(), routines_.end(), id,
        [](const auto& state, std::uint64_t wanted) { return state->id < wanted; });
    if (it == routines_.end() || (*it)->id != id || (*it)->finished) {
        return nullptr;
    }
    return it->get();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    RoutineState* state = find(handle.id);
    if (state == nullptr) {
        return;
    }
    state->stopped = true;
    if (!state->running) {
        destroy_frames(*state);
        collect();
    }
}

void RoutineScheduler::stop_all(const Component& host) {
    std::vector<std::uint64_t> ids;
    for (const auto& state : routines_) {
        if (state->host == &host && !state->finished) {
            ids.push_back(state->id);
        }
    }
    for (std::uint64_t id : ids) {
        stop(RoutineHandle{id});
    }
}

void RoutineScheduler::stop_everything() {
    std::vector<std::uint64_t> ids;
    for (const auto& state : routines_) {
        ids.push_back(state->id);
    }
    for (std::uint64_t id : ids) {
        stop(RoutineHandle{id});
    }
}

bool RoutineScheduler::is_running(RoutineHandle handle) const {
    const RoutineState* state = find(handle.id);
    return state != nullptr && !state->stopped;
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& state) { return !state->finished && !state->stopped; }));
}

bool RoutineScheduler::due(const RoutineState& state) const {
    if (state.finished || state.stopped || state.last_resumed_frame == frame_) {
        return false;
    }
    if (frame_ <= state.waited_since_frame) {
        return false;
    }
    switch (state.wait.kind) {
    case RoutineWait::Kind::Seconds:
        return time_ + time_tolerance >= state.wait.wake_time;
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::Until:
        return !state.wait.condition || state.wait.condition();
    case RoutineWait::Kind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::resume_due() {
    ++passes_;
    // Routines started during this pass ran their first step already; they wait for a later frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (due(state)) {
            resume(state, true);
        }
    }
    --passes_;
    collect();
}

void RoutineScheduler::resume_end_of_frame() {
    ++passes_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (!state.finished && !state.stopped && state.wait.kind == RoutineWait::Kind::EndOfFrame &&
            state.last_resumed_frame != frame_) {
            resume(state, true);
        }
    }
    --passes_;
    collect();
}

void RoutineScheduler::resume(RoutineState& state, bool counts) {
    if (counts) {
        state.last_resumed_frame = frame_;
    }
    state.wait = RoutineWait{};
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.root && state.root.promise().failure) {
        try {
            std::rethrow_exception(state.root.promise().failure);
        } catch (const std::exception& failure) {
            log_.error(std::string("A routine ended with an error: ") + failure.what());
        } catch (...) {
            log_.error("A routine ended with an unknown error");
        }
        state.finished = true;
    }
    if (state.finished || state.stopped) {
        destroy_frames(state);
        collect();
    }
}

void RoutineScheduler::destroy_frames(RoutineState& state) {
    state.finished = true;
    has_finished_ = true;
    state.wait = RoutineWait{};
    if (state.root) {
        // Destroying the outermost frame destroys the nested ones it holds.
        // Frame destructors may stop other routines; `running` keeps this record until then.
        auto root = std::exchange(state.root, {});
        state.leaf = {};
        state.running = true;
        root.destroy();
        state.running = false;
    }
}

void RoutineScheduler::collect() {
    if (passes_ > 0 || !has_finished_) {
        return;
    }
    has_finished_ = false;
    std::erase_if(routines_, [this](const auto& state) {
        if (state->finished && state->running) {
            has_finished_ = true; // still tearing down; collected by a later call
        }
        return state->finished && !state->running;
    });
}

} // namespace engine
