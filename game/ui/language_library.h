// The language documents the game is assembled with: every "<Name>.xml" in the language folder of
// the assets, where Name is a language name ("English", "Spanish", ...). All are read and checked
// at load; English is the default document, the one shown when the device's language has none.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the documents live, under the assets folder, and which one is the default.
inline constexpr std::string_view kLanguageFolder = "lang";
inline constexpr std::string_view kDefaultLanguageDocument = "English";

// A language document as the game keeps it: its name and its XML text, read afresh on each use.
struct LanguageDocument {
    std::string name; // the language name, which is also the file's name without ".xml"
    std::string text;
};

struct LanguageLibrary {
    std::vector<LanguageDocument> documents; // in ascending order of name
    std::size_t default_index = 0;           // the default document within `documents`
    // Readable but suspect content: ids missing from a document (the game shows "Null" for
    // them), placeholders that differ from the default document's, ids only one document has.
    std::vector<std::string> warnings;

    const LanguageDocument& default_document() const { return documents[default_index]; }
};

// Reads and checks every document of `folder`. On failure returns none and sets `error` to
// "<file>:<line>: <element>: <reason>" (or "<file>: <reason>" for a whole file).
std::optional<LanguageLibrary> LoadLanguageLibrary(const std::filesystem::path& folder,
                                                   std::string& error);
// The same checks on documents already read; `source` names the folder in messages.
std::optional<LanguageLibrary> CheckLanguageLibrary(std::vector<LanguageDocument> documents,
                                                    const std::filesystem::path& source,
                                                    std::string& error);

// The placeholders ("*gold*", "*level*", ...) a value carries, sorted, each once.
std::vector<std::string> LanguagePlaceholders(std::string_view value);
