// Checkpoints of the write-ahead log on a thread and a connection of their own, so that their
// two syncs of the disk never run inside a request's commit. The request connection reports
// the log's length after each commit: every `wake_frames` more the checkpointer is woken. The
// log starts over only once a checkpoint has copied all of it, which under steady writes a
// checkpoint running beside them never does; so at `limit_frames` that commit waits for a
// checkpoint (which then copies everything), and the log, and so its file, stays bounded.
#pragma once

#include "server/store/sqlite_database.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace backend_service::store {

class Checkpointer {
public:
    // SQLite's own automatic checkpoint starts at 1000 frames.
    static constexpr int wake_frames = 1000;
    static constexpr int limit_frames = 8000;

    // Opens its connection to `database`, which must already be in WAL mode.
    explicit Checkpointer(const std::filesystem::path& database);
    ~Checkpointer(); // finishes the checkpoint under way, then stops
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // From the writer, after a commit that left `log_frames` frames in the log.
    void committed(int log_frames);
    // Checkpoints run so far.
    std::int64_t checkpoints() const;

private:
    void run();

    Database db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    bool wanted_ = false;
    int woken_at_ = 0; // the log's frames when the checkpointer was last woken
    bool stopping_ = false;
    std::int64_t started_ = 0;
    std::int64_t checkpoints_ = 0; // finished
    std::thread thread_;           // last: it starts once everything above is ready
};

} // namespace backend_service::store
