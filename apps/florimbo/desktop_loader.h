// Opens the desktop front end (desktop_front_end.h) from the program's own folder.
#pragma once

#include "apps/florimbo/desktop_front_end.h"

#include <filesystem>
#include <string>

namespace desktop {

// Where the module is looked for: beside the program (/proc/self/exe's folder).
std::filesystem::path module_path();

// Opens the module and finds its entry point; none with `error` naming the file and the
// loader's reason. The module stays open to the end of the process: the window's code and the
// objects it made live until then.
Entry load_front_end(std::string& error);

} // namespace desktop
