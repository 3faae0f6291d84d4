// Opens the program's modules, the parts a run loads only when it needs them (the desktop front
// end, desktop_front_end.h; the embedded service, embedded_backend.h), from the program's own
// folder.
#pragma once

#include <filesystem>
#include <string>

namespace program_modules {

// Where a module is looked for: beside the program (/proc/self/exe's folder).
std::filesystem::path beside_program(const char* file);

// Opens the module `file` beside the program and finds its entry point `entry`; none with
// `error` naming the file and the loader's reason. A module stays open to the end of the process:
// its code and the objects it made live until then.
void* open_entry(const char* file, const char* entry, std::string& error);

} // namespace program_modules
