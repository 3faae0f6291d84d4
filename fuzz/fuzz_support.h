// What the harnesses share: a check that stops the run with a message when something that must
// hold does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

} // namespace fuzz
