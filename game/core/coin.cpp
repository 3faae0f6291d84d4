// Coin text forms: pick the suffix from the magnitude index, scale and round the number, write it
// in the table's culture.
#include "game/core/coin.h"

#include "engine/core/saturating.h"
#include "engine/text/culture.h"
#include "game/core/magnitudes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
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

Scaled scale(double value, std::size_t suffix_count) {
    const long long last = static_cast<long long>(std::max<std::size_t>(suffix_count, 1)) - 1;
    const int index = static_cast<int>(std::clamp(raw_magnitude_index(value), 0LL, last));
    const double scale = index == 0 ? 1.0 : 1000.0;
    // Multiplication first, then division, so that results match the game's original numbers;
    // nearbyint rounds half to even under the default rounding mode, which nothing changes.
    double scaled = value * scale / std::pow(1000.0, index);
    if (std::isinf(scaled) && std::isfinite(value)) {
        // Above DBL_MAX / 1000 the product overflows: the same quotient, divided first.
        scaled = value / std::pow(1000.0, index - 1);
    }
    const double number = std::nearbyint(scaled);
    return {index, scale, number};
}

std::string short_text(double value, const TextSettings& settings) {
    const Scaled scaled = scale(value, settings.suffixes.size());
    return engine::format_general(scaled.number / scaled.scale, settings.culture) + " " +
           settings.suffixes[static_cast<std::size_t>(scaled.index)];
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
