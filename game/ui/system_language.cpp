// The language list, name parsing and the locale mapping.
#include "game/ui/system_language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Names in integer order: entry i is the name of code i.
constexpr std::array<std::string_view, 44> kNames{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// ISO 639 language codes (two letters, and the older ones some systems still report).
struct LocaleLanguage {
    // In lower case, because the code looked up has been through lower().
    std::string_view code;
    SystemLanguage language;
};

// Several codes may lead to one language, as "no", "nb" and "nn" do. The array size must equal the
// number of entries: a spare slot would hold an empty code with Afrikaans, the zero value, and an
// empty locale would match it.
constexpr std::array<LocaleLanguage, 48> kLocaleLanguages{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
}};

// Changes only the ASCII letters, so the result does not depend on the C locale as std::tolower's
// does; other bytes pass through as they are.
std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

// Chinese regions that write simplified or traditional characters; other regions say nothing.
SystemLanguage chinese_of_region(std::string_view region) {
    // The region is compared whole and without regard to case: "HK" becomes "hk" and gives
    // ChineseTraditional.
    const std::string name = lower(region);
    if (name == "cn" || name == "sg" || name == "hans") {
        return SystemLanguage::ChineseSimplified;
    }
    if (name == "tw" || name == "hk" || name == "mo" || name == "hant") {
        return SystemLanguage::ChineseTraditional;
    }
    // A bare "zh" arrives here with an empty region.
    return SystemLanguage::Chinese;
}

} // namespace

// A negative value turns into a huge index, so the single upper bound covers both ends: -1 and 44
// both give the last entry. "Unknown" must therefore stay last in kNames.
std::string_view LanguageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(static_cast<int>(language));
    return index < kNames.size() ? kNames[index] : kNames.back();
}

// The position found is the code itself, so kNames must keep the order of the enum: "Danish" is
// found at 8 and becomes code 8. "Unknown" is a name like the others and gives code 43, not an
// empty result.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<SystemLanguage>(static_cast<int>(i));
        }
    }
    return std::nullopt;
}

std::optional<SystemLanguage> SystemLanguageOfInteger(int value) {
    // The size is cast to int to keep the comparison signed. 43 passes and is Unknown; 44 is
    // refused, where LanguageName would answer "Unknown".
    if (value < 0 || value >= static_cast<int>(kNames.size())) {
        return std::nullopt;
    }
    return static_cast<SystemLanguage>(value);
}

SystemLanguage SystemLanguageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8@stroke": language "zh", region "TW"; encoding and modifier say nothing.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Searched only after the encoding is cut off; otherwise the hyphen in "en.UTF-8" would be
    // taken for the separator. Both "pt_BR" and "pt-BR" split into "pt" and "BR".
    const std::size_t separator = locale.find_first_of("_-");
    const std::string code = lower(locale.substr(0, separator));
    // npos + 1 wraps to 0, so without this test a locale with no separator would become its own
    // region.
    const std::string_view region =
        separator == std::string_view::npos ? std::string_view{} : locale.substr(separator + 1);
    for (const LocaleLanguage& entry : kLocaleLanguages) {
        if (entry.code == code) {
            // Only Chinese is refined by region; for the other languages the region has no effect.
            return entry.language == SystemLanguage::Chinese ? chinese_of_region(region)
                                                             : entry.language;
        }
    }
    return SystemLanguage::Unknown; // also "C" and "POSIX"
}

SystemLanguage SystemLanguageFromEnvironment() {
    return SystemLanguageFromEnvironment(
        [](const char* variable) -> const char* { return std::getenv(variable); });
}

// The first variable with a value decides, even when its language is not in the list: LC_ALL=C
// with LANG=fr_FR gives Unknown, not French. An empty `lookup` counts as every variable being
// unset.
SystemLanguage SystemLanguageFromEnvironment(const engine::EnvironmentLookup& lookup) {
    // POSIX precedence for messages; an empty variable counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup ? lookup(variable) : nullptr;
        if (value != nullptr && *value != '\0') {
            return SystemLanguageOfLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}
