// The known cultures, the locale-variable parsing and the general number format.
#include "engine/text/culture.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Resolves a culture name or a POSIX locale string to a row of a fixed table, and writes doubles
// with that culture's decimal separator. The environment path takes the first non-empty locale
// variable, strips it down to a culture name, and tries the exact name, then the bare language,
// then en-US, so it ends in a known culture whatever the variable holds. Lookups hand back copies
// with their own strings, and the tables are constant, so no state is shared between calls.
struct KnownCulture {
    std::string_view name;
    std::string_view decimal_separator;
};

// The invariant culture must stay in the first row, because Culture::invariant() returns row 0. A
// culture added here also needs a row in the date pattern table of culture_date.cpp, or its dates
// are written in the invariant pattern.
constexpr std::array<KnownCulture, 9> kCultures{{
    {"", "."},
    {"en-US", "."},
    {"en-GB", "."},
    {"es-ES", ","},
    {"de-DE", ","},
    {"fr-FR", ","},
    {"pt-PT", ","},
    {"pt-BR", ","},
    {"it-IT", ","},
}};

// The culture a bare language (or an unknown region of it) falls back to.
struct LanguageDefault {
    std::string_view language;
    std::string_view culture;
};

// Each culture named here must have a row in kCultures: culture_of_locale dereferences the
// from_name result without checking it.
constexpr std::array<LanguageDefault, 6> kLanguageDefaults{{
    {"en", "en-US"},
    {"es", "es-ES"},
    {"de", "de-DE"},
    {"fr", "fr-FR"},
    {"pt", "pt-PT"},
    {"it", "it-IT"},
}};

// A player's device without a usable locale still reads numbers the most common way.
constexpr std::string_view kPlayerDefault = "en-US";

// Converts ASCII letters only, so the comparison does not depend on the C locale as std::tolower
// does.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

Culture make(const KnownCulture& known) {
    return Culture{std::string(known.name), std::string(known.decimal_separator)};
}

// "de_DE.UTF-8@euro" -> "de-DE".
std::string culture_name_of_locale(std::string_view locale) {
    // Cuts at whichever of the two marks comes first; with neither, find_first_of gives npos and
    // substr keeps the whole string.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string name(locale);
    for (char& c : name) {
        if (c == '_') {
            c = '-';
        }
    }
    return name;
}

Culture culture_of_locale(std::string_view locale) {
    // Tested on the raw locale. Without this, "C" would match no culture and no language and end
    // as en-US, which shares the separator but not the date pattern.
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return Culture::invariant();
    }
    const std::string name = culture_name_of_locale(locale);
    // A locale such as ".UTF-8" leaves an empty name, which from_name would match to the invariant
    // row; it goes to the player default instead.
    if (!name.empty()) {
        if (auto exact = Culture::from_name(name)) {
            return *exact;
        }
        // "de-AT" is not in the table, so "de" leads to de-DE. A name without a dash is its own
        // language: "fr" leads to fr-FR.
        const std::string_view language = std::string_view(name).substr(0, name.find('-'));
        for (const LanguageDefault& fallback : kLanguageDefaults) {
            if (equal_ignoring_case(fallback.language, language)) {
                return *Culture::from_name(fallback.culture);
            }
        }
    }
    return *Culture::from_name(kPlayerDefault);
}

} // namespace

Culture Culture::invariant() {
    return make(kCultures[0]);
}

std::optional<Culture> Culture::from_name(std::string_view name) {
    for (const KnownCulture& known : kCultures) {
        if (equal_ignoring_case(known.name, name)) {
            return make(known);
        }
    }
    return std::nullopt;
}

Culture Culture::from_environment() {
    return from_environment(
        [](const char* variable) -> const char* { return std::getenv(variable); });
}

Culture Culture::from_environment(const EnvironmentLookup& lookup) {
    // POSIX precedence; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        // Calling an empty std::function throws, so an empty lookup is treated as if no variable
        // were set.
        const char* value = lookup ? lookup(variable) : nullptr;
        if (value != nullptr && *value != '\0') {
            return culture_of_locale(value);
        }
    }
    return *from_name(kPlayerDefault);
}

std::string format_general(double value, const Culture& culture) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0"; // also for negative zero
    }
    // to_chars is locale-independent and, with a precision, formats exactly as printf "%.15g".
    std::array<char, 32> digits{};
    // The longest result is 22 characters (sign, 15 digits, point, and "e-308"), so the 32-byte
    // buffer always suffices and the error code is not checked.
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::general, 15);
    std::string text;
    text.reserve(static_cast<std::size_t>(result.ptr - digits.data()) + 2);
    for (const char* c = digits.data(); c != result.ptr; ++c) {
        // In de-DE 1234.5 becomes "1234,5"; 1e15 arrives as "1e+15" and leaves as "1E+15".
        if (*c == '.') {
            text += culture.decimal_separator;
        } else if (*c == 'e') {
            text += 'E';
        } else {
            text += *c;
        }
    }
    return text;
}

} // namespace engine
