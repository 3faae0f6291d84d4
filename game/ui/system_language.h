// The language codes the device reports, their names and integers (the names are also the names
// of the language documents), and how the device's language is found: from the process's locale
// variables unless the game is assembled with another source.
#pragma once

#include "engine/text/culture.h"

#include <functional>
#include <optional>
#include <string_view>

// A device language. The integers are kept in save records: never renumber.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};

// Where the game asks for the device's language; tests and the assembly may set another one.
using SystemLanguageSource = std::function<SystemLanguage()>;

// The language's name ("English", "ChineseSimplified", ...); "Unknown" for a value outside the
// list.
std::string_view LanguageName(SystemLanguage language);
// The language of a name, spelled exactly as LanguageName writes it; none for any other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// The code stored under `value` in a record; none when no language has that integer.
std::optional<SystemLanguage> SystemLanguageOfInteger(int value);

// The language of a POSIX locale name ("pt_BR.UTF-8", "zh_TW", "sr@latin"); Unknown for "C",
// "POSIX", an empty name or a language outside the list.
SystemLanguage SystemLanguageOfLocale(std::string_view locale);
// The process's message language: the first set of LC_ALL, LC_MESSAGES and LANG.
SystemLanguage SystemLanguageFromEnvironment();
// As above, reading the variables through `lookup`.
SystemLanguage SystemLanguageFromEnvironment(const engine::EnvironmentLookup& lookup);
