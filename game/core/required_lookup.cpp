// The missing-manager line of the required look-ups.
#include "game/core/required_lookup.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace required_lookup {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled != nullptr ? demangled.get() : type.name();
    // The bare class name, without its namespaces.
    if (const auto scope = name.rfind("::");
        scope != std::string::npos && name.find('<') == std::string::npos) {
        name.erase(0, scope + 2);
    }
    return name;
}

void ReportMissing(engine::Log& log, const std::type_info& type) {
    log.error_once(TypeName(type) + " is missing");
}

} // namespace required_lookup
