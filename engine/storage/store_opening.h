// The local store of a data folder as the game opens it: a file that is not a database, or that
// SQLite finds corrupt, is moved aside under a time-stamped name (`store.db.corrupt-
// 20261230T160000Z`, its journal files beside it with their usual suffixes) and a new, empty store
// takes its place, so that the player's progress can come back from the backend's copies and the
// damaged file stays for a closer look.
#pragma once

#include "engine/storage/local_store.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Where a corrupt store goes: `<file>.corrupt-<UTC time, basic ISO 8601>`.
std::filesystem::path corrupt_store_name(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now);

// Opens `file`, moving it aside first when it is corrupt; none, with `error`, when no store can
// be opened. The store says what was moved aside (LocalStore::set_aside).
std::unique_ptr<LocalStore>
open_store_setting_aside_corrupt(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point now, std::string& error,
                                 const LocalStoreOpenOptions& options = LocalStoreOpenOptions{});

} // namespace engine
