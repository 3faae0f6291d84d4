// What the harnesses share: a folder of the process's own for the files a reader needs, and a
// check that stops the run with a message when something that must hold does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

// Stops the run, so that libFuzzer keeps the input that broke the rule.
[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

inline void check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
        fail(what, detail);
    }
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whether the service stores a data key as written: it trims keys, and two keys that trim to one
// would leave a harness unsure which value won.
inline bool stored_as_written(std::string_view key) {
    const auto blank = [](unsigned char c) { return c <= ' ' || c >= 0x7f; };
    return !key.empty() && !blank(key.front()) && !blank(key.back());
}

// A folder for this process alone (several harnesses and jobs run at once) under the system's
// temporary folder, made on first use. libFuzzer ends without running exit handlers, so the
// harnesses remove what each input wrote, and scripts/fuzz points TMPDIR at a folder in memory
// that it removes (the service's database syncs every commit, which a disk makes slow).
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("florimbo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A file of the scratch folder holding `text`, removed when this goes.
class ScratchFile {
public:
    ScratchFile(std::string_view name, std::string_view text) : path_(scratch_folder() / name) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace fuzz
