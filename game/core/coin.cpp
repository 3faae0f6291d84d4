// Coin text forms: pick the suffix from the magnitude index, scale and round the number, write it
// in the table's culture.
#include "game/core/coin.h"

#include "engine/core/saturating.h"
#include "engine/text/culture.h"
#include "game/core/magnitudes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

// What the text forms read, from the loaded Magnitudes or the fallback.
struct TextSettings {
    std::span<const std::string> suffixes;
    const engine::Culture& culture;
};

TextSettings settings_of(const Magnitudes& magnitudes) {
    return {magnitudes.magnitudes(), magnitudes.culture()};
}

TextSettings current_settings() {
    if (const Magnitudes* loaded = Magnitudes::Instance()) {
        return settings_of(*loaded);
    }
    static const std::vector<std::string> fallback_suffixes{""};
    static const engine::Culture fallback_culture = engine::Culture::invariant();
    return {fallback_suffixes, fallback_culture};
}

// (ceil(log10 v) - 1) / 3, truncating: 0..1000 -> 0, (1000, 10^6] -> 1, ...; negative and NaN
// values give 0 (their logarithm is NaN), +infinity a number beyond every table.
long long raw_magnitude_index(double value) {
    if (value == 0.0) {
        return 0;
    }
    const long long digits = engine::saturating_int(std::ceil(std::log10(value)));
    return (digits - 1) / 3;
}

struct Scaled {
    int index;     // into the suffix table
    double scale;  // 1 for plain values, 1000 for every suffix
    double number; // value * scale / 1000^index, rounded half to even
};

// 1000^index as std::pow gives it, from a table taken once for the indices of a long suffix
// table (the gold counter's text is made in a fifth of the frames).
double power_of_thousand(int index) {
    constexpr int kKept = 128;
    static const std::array<double, kKept> powers = [] {
        std::array<double, kKept> taken{};
        for (int i = 0; i < kKept; ++i) {
            taken[static_cast<std::size_t>(i)] = std::pow(1000.0, i);
        }
        return taken;
    }();
    return index >= 0 && index < kKept ? powers[static_cast<std::size_t>(index)]
                                       : std::pow(1000.0, index);
}

Scaled scale(double value, std::size_t suffix_count) {
    const long long last = static_cast<long long>(std::max<std::size_t>(suffix_count, 1)) - 1;
    const int index = static_cast<int>(std::clamp(raw_magnitude_index(value), 0LL, last));
    const double scale = index == 0 ? 1.0 : 1000.0;
    // Multiplication first, then division, so that results match the game's original numbers;
    // nearbyint rounds half to even under the default rounding mode, which nothing changes.
    double scaled = value * scale / power_of_thousand(index);
    if (std::isinf(scaled) && std::isfinite(value)) {
        // Above DBL_MAX / 1000 the product overflows: the same quotient, divided first.
        scaled = value / power_of_thousand(index - 1);
    }
    const double number = std::nearbyint(scaled);
    return {index, scale, number};
}

void append_digits(std::string& text, unsigned long long whole) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), whole).ptr;
    text.append(digits.data(), end);
}

// Appends what engine::format_general writes for `scaled.number / scaled.scale`. Below 10^15 the
// whole number has at most 15 digits, which "%.15g" writes exactly as the decimal number
// (thousandths included: the quotient's double is far nearer that decimal than to any other of
// 15 digits) without an exponent; so its digits are written straight, the thousandths after the
// separator without trailing zeros. Other numbers go through format_general.
void append_number(std::string& text, const Scaled& scaled, const engine::Culture& culture) {
    constexpr double kExactBelow = 1e15;
    const double number = scaled.number;
    if (!(std::fabs(number) < kExactBelow) || (scaled.scale != 1.0 && scaled.scale != 1000.0)) {
        text += engine::format_general(number / scaled.scale, culture);
        return;
    }
    if (number == 0.0) {
        text += '0'; // also for negative zero
        return;
    }
    if (number < 0.0) {
        text += '-';
    }
    const auto whole = static_cast<unsigned long long>(std::fabs(number));
    if (scaled.scale == 1.0) {
        append_digits(text, whole);
        return;
    }
    append_digits(text, whole / 1000);
    unsigned long long thousandths = whole % 1000;
    if (thousandths == 0) {
        return;
    }
    text += culture.decimal_separator;
    int places = 3;
    while (thousandths % 10 == 0) {
        thousandths /= 10;
        --places;
    }
    const std::size_t at = text.size();
    append_digits(text, thousandths);
    // Zeros between the separator and the digits (0.05 and 0.005), which the digits lack.
    text.insert(at, static_cast<std::size_t>(places) - (text.size() - at), '0');
}

std::string short_text(double value, const TextSettings& settings) {
    const Scaled scaled = scale(value, settings.suffixes.size());
    const std::string& suffix = settings.suffixes[static_cast<std::size_t>(scaled.index)];
    std::string text;
    text.reserve(24 + suffix.size());
    append_number(text, scaled, settings.culture);
    text += ' ';
    text += suffix;
    return text;
}

std::string value_text(double value, const TextSettings& settings) {
    return engine::format_general(scale(value, settings.suffixes.size()).number, settings.culture);
}

std::string magnitude_text(double value, const TextSettings& settings) {
    return std::to_string(scale(value, settings.suffixes.size()).index);
}

constexpr const char* kSprite = "<sprite=0>";

} // namespace

std::string Coin::ToString() const {
    return kSprite + short_text(value_, current_settings());
}

std::string Coin::ToString(const Magnitudes& magnitudes) const {
    return kSprite + short_text(value_, settings_of(magnitudes));
}

std::string Coin::ToStringShort() const {
    return short_text(value_, current_settings());
}

std::string Coin::ToStringShortWith(std::string_view unit) const {
    std::string text = ToStringShort();
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text + std::string(unit);
}

std::string Coin::ToStringShort(const Magnitudes& magnitudes) const {
    return short_text(value_, settings_of(magnitudes));
}

std::string Coin::ToStringValue() const {
    return value_text(value_, current_settings());
}

std::string Coin::ToStringValue(const Magnitudes& magnitudes) const {
    return value_text(value_, settings_of(magnitudes));
}

std::string Coin::ToStringMagnitude() const {
    return magnitude_text(value_, current_settings());
}

std::string Coin::ToStringMagnitude(const Magnitudes& magnitudes) const {
    return magnitude_text(value_, settings_of(magnitudes));
}
