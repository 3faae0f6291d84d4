// The device culture: how numbers are written for the player (date formats will join it later).
// Cultures are small values picked by name or from the POSIX locale environment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads one environment variable; nullptr when it is unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

struct Culture {
    std::string name;              // "de-DE"; "" for the invariant culture
    std::string decimal_separator; // "." or ","

    // Culture-neutral formatting: name "", separator ".".
    static Culture invariant();
    // A known culture by name ("en-US", "de-DE", ..., or "" for invariant); letter case is ignored.
    static std::optional<Culture> from_name(std::string_view name);
    // The culture of the process's locale variables (LC_ALL, then LC_NUMERIC, then LANG).
    static Culture from_environment();
    // As above, reading the variables through `lookup`.
    static Culture from_environment(const EnvironmentLookup& lookup);

    bool operator==(const Culture&) const = default;
};

// The general numeric format: up to 15 significant digits, no grouping, no trailing zeros,
// exponent form "1E+15" / "1E-05" as printf "%.15g" chooses it; "NaN", "Infinity", "-Infinity".
std::string format_general(double value, const Culture& culture);

} // namespace engine
