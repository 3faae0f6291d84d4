// The program's modules: dlopen beside the program.
#include "apps/florimbo/module_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace program_modules {

std::filesystem::path beside_program(const char* file) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return (failed ? std::filesystem::path() : program.parent_path()) / file;
}

void* open_entry(const char* file, const char* entry, std::string& error) {
    const std::filesystem::path path = beside_program(file);
    // Every symbol bound now, so that a module of another build fails here, with the name of
    // what it lacks, rather than at some later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        error = path.string() + " cannot be opened: " + (why != nullptr ? why : "no reason given");
        return nullptr;
    }
    void* found = dlsym(module, entry);
    if (found == nullptr) {
        const char* why = dlerror();
        error = path.string() + " has no entry point " + entry + ": " +
                (why != nullptr ? why : "no reason given");
        dlclose(module);
        return nullptr;
    }
    return found;
}

} // namespace program_modules
