// One checkpoint at a time; a wake-up that comes during one asks for the next.
#include "server/store/checkpointer.h"

#include <iostream>

namespace backend_service::store {

Checkpointer::Checkpointer(const std::filesystem::path& database) : db_(database) {
    // A connection that has not yet read the file does not know it is in WAL mode, and its
    // checkpoints would do nothing at all: the log would grow without end.
    db_.execute("PRAGMA journal_mode = WAL");
    thread_ = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard hold(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::committed(int log_frames) {
    if (log_frames < wake_frames) {
        return;
    }
    std::unique_lock hold(mutex_);
    if (log_frames < woken_at_) {
        woken_at_ = 0; // the log started over
    }
    // Once per `wake_frames` more: checkpoints back to back would only compete with the writes
    // for the disk, since the log starts over only once one has copied all of it.
    if (log_frames - woken_at_ >= wake_frames || log_frames >= limit_frames) {
        woken_at_ = log_frames;
        wanted_ = true;
        wake_.notify_one();
    }
    if (log_frames >= limit_frames) {
        // Until one that starts after this commit has finished (one under way may have begun
        // before it).
        const std::int64_t until = started_ + 1;
        finished_.wait(hold, [&] { return checkpoints_ >= until || stopping_; });
    }
}

std::int64_t Checkpointer::checkpoints() const {
    const std::lock_guard hold(mutex_);
    return checkpoints_;
}

void Checkpointer::run() {
    std::unique_lock hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return wanted_ || stopping_; });
        if (stopping_) {
            break;
        }
        wanted_ = false;
        ++started_;
        hold.unlock();
        try {
            db_.checkpoint();
        } catch (const SqliteError& error) {
            // The log stays as it is and the next commit asks again; nothing is lost.
            std::cerr << "backend: " << error.what() << '\n';
        }
        hold.lock();
        ++checkpoints_;
        finished_.notify_all();
    }
    finished_.notify_all();
}

} // namespace backend_service::store
