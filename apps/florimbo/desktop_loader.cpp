// The desktop front end's loader: dlopen of the module beside the program.
#include "apps/florimbo/desktop_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace desktop {

std::filesystem::path module_path() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return (failed ? std::filesystem::path() : program.parent_path()) / kModuleFile;
}

Entry load_front_end(std::string& error) {
    const std::filesystem::path file = module_path();
    // Every symbol bound now, so that a module of another build fails here, with the name of
    // what it lacks, rather than at some later call.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = "the desktop front end " + file.string() +
                " cannot be opened: " + (why != nullptr ? why : "no reason given") +
                "; the window and the desktop's reminders need it (--headless runs without it)";
        return nullptr;
    }
    void* entry = dlsym(module, kEntryPoint);
    if (entry == nullptr) {
        const char* why = dlerror();
        error = "the desktop front end " + file.string() + " has no entry point " + kEntryPoint +
                ": " + (why != nullptr ? why : "no reason given");
        dlclose(module);
        return nullptr;
    }
    return reinterpret_cast<Entry>(entry);
}

} // namespace desktop
