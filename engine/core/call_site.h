// Where a call was written: the caller's file, line and function, taken as a default argument
// (`CallSite caller = CallSite::current()`). std::source_location does the same, but libstdc++ 12
// offers it only to compilers with __builtin_source_location (GCC, clang 15 on); these
// builtins are in GCC and every clang the fuzz build uses.
//
// `function` is the bare name the compiler gives the function ("Login" in
// `void Server::Login(int)`, "operator()" in a lambda); a caller that wants the full signature
// passes __PRETTY_FUNCTION__.
#pragma once

namespace engine {

struct CallSite {
    const char* file = "";
    int line = 0;
    const char* function = "";

    static constexpr CallSite current(const char* file = __builtin_FILE(),
                                      int line = __builtin_LINE(),
                                      const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

} // namespace engine
