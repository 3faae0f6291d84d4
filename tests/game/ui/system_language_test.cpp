// Language codes: names and integers both ways, and the device language from locale variables.
#include "game/ui/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Pins the integers 0 to 43 to their names, so an enumerator inserted in the middle or moved would
// shift the values after it and fail here. Plain Chinese (6) stays a code of its own beside the
// simplified (40) and traditional (41) ones.
TEST(SystemLanguageTest, EveryCodeHasItsNameAndIntegerBothWays) {
    const std::pair<int, const char*> listed[] = {
        {0, "Afrikaans"},
        {1, "Arabic"},
        {2, "Basque"},
        {3, "Belarusian"},
        {4, "Bulgarian"},
        {5, "Catalan"},
        {6, "Chinese"},
        {7, "Czech"},
        {8, "Danish"},
        {9, "Dutch"},
        {10, "English"},
        {11, "Estonian"},
        {12, "Faroese"},
        {13, "Finnish"},
        {14, "French"},
        {15, "German"},
        {16, "Greek"},
        {17, "Hebrew"},
        {18, "Hungarian"},
        {19, "Icelandic"},
        {20, "Indonesian"},
        {21, "Italian"},
        {22, "Japanese"},
        {23, "Korean"},
        {24, "Latvian"},
        {25, "Lithuanian"},
        {26, "Norwegian"},
        {27, "Polish"},
        {28, "Portuguese"},
        {29, "Romanian"},
        {30, "Russian"},
        {31, "SerboCroatian"},
        {32, "Slovak"},
        {33, "Slovenian"},
        {34, "Spanish"},
        {35, "Swedish"},
        {36, "Thai"},
        {37, "Turkish"},
        {38, "Ukrainian"},
        {39, "Vietnamese"},
        {40, "ChineseSimplified"},
        {41, "ChineseTraditional"},
        {42, "Hindi"},
        {43, "Unknown"},
    };
    for (const auto& [value, name] : listed) {
        const auto code = SystemLanguageOfInteger(value);
        // Stops the test when there is no code, since the lines below dereference it.
        ASSERT_TRUE(code.has_value()) << value;
        EXPECT_EQ(static_cast<int>(*code), value);
        EXPECT_EQ(LanguageName(*code), name);
        EXPECT_EQ(ParseSystemLanguage(name), code) << name;
    }
    // The nearest integers outside the range, one below 0 and one above 43, give no code at all
    // and not Unknown.
    EXPECT_EQ(SystemLanguageOfInteger(-1), std::nullopt);
    EXPECT_EQ(SystemLanguageOfInteger(44), std::nullopt);
    // The cast makes a value that SystemLanguageOfInteger would refuse; its name falls back to
    // "Unknown", the same as that of the real code 43.
    EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

// A name that does not match gives an empty result, which callers can tell from the name
// "Unknown", as that one parses to a code. Case, a leading space and a trailing extension each
// spoil the match, and the empty string has no code either.
TEST(SystemLanguageTest, NamesParseOnlyAsSpelled) {
    for (const char* name : {"english", "ENGLISH", " English", "English.xml", "", "Klingon"}) {
        EXPECT_EQ(ParseSystemLanguage(name), std::nullopt) << name;
    }
}

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
    // The language is the part before the country, encoding or modifier: "de_AT.UTF-8@euro" comes
    // down to "de" and gives German. "PT-pt" shows that case is ignored and that a hyphen
    // separates as well as an underscore. The country decides in the Chinese cases: CN and SG give
    // the simplified code, TW and HK the traditional one, and a bare "zh" the plain one. Several
    // codes may share a language, as nb and nn or iw and he do.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"es_ES", SystemLanguage::Spanish},
        {"es_MX.utf8", SystemLanguage::Spanish},
        {"fr_CA", SystemLanguage::French},
        {"de_AT.UTF-8@euro", SystemLanguage::German},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt", SystemLanguage::Portuguese},
        {"PT-pt", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"he_IL", SystemLanguage::Hebrew},
        {"hi_IN", SystemLanguage::Hindi},
        {"eu_ES", SystemLanguage::Basque},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"tlh_KX", SystemLanguage::Unknown}, // a language the list lacks
    };
    for (const auto& [locale, expected] : cases) {
        // Unlike parsing a name, this returns a plain code, so an unrecognised or empty locale
        // becomes Unknown.
        EXPECT_EQ(SystemLanguageOfLocale(locale), expected) << locale;
    }
}

// LC_ALL comes before LC_MESSAGES, and that before LANG. A variable set to nothing counts as
// unset: with an empty LC_ALL the search goes on to "fr_FR" and gives French. LC_NUMERIC has no
// say, so "de_DE" there loses to "pt_BR" in LANG, and with no variables the result is Unknown.
TEST(SystemLanguageTest, TheEnvironmentIsReadInMessagePrecedence) {
    using Variables = std::map<std::string, std::string>;
    const std::pair<Variables, SystemLanguage> cases[] = {
        {{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}},
         SystemLanguage::German},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, SystemLanguage::French},
        {{{"LANG", "es_ES.UTF-8"}}, SystemLanguage::Spanish},
        {{{"LC_NUMERIC", "de_DE"}, {"LANG", "pt_BR"}}, SystemLanguage::Portuguese},
        {{}, SystemLanguage::Unknown},
    };
    for (const auto& [variables, expected] : cases) {
        // Stands in for getenv, with null for a variable that is not set, so the result does not
        // depend on the machine running the test. The returned pointer belongs to the map and
        // stays valid during the call, as the map is not changed.
        const auto lookup = [&variables](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found != variables.end() ? found->second.c_str() : nullptr;
        };
        EXPECT_EQ(SystemLanguageFromEnvironment(lookup), expected);
    }
}

} // namespace
