// Loading the language documents and the checks they pass.
#include "game/ui/language_library.h"

#include "game/ui/language.h"
#include "game/ui/system_language.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string file_of(const std::filesystem::path& source, std::string_view name) {
    return (source / (std::string(name) + ".xml")).string();
}

std::string joined(const std::vector<std::string>& tokens) {
    if (tokens.empty()) {
        return "none";
    }
    std::string text;
    for (const std::string& token : tokens) {
        text += (text.empty() ? "" : " ") + token;
    }
    return text;
}

// The texts of one document by id, checked for empty and repeated ids.
std::optional<std::map<std::string, const Language::Text*>>
index_texts(const Language& language, const std::string& file, std::string& error) {
    std::map<std::string, const Language::Text*> by_id;
    for (const Language::Text& text : language.texts) {
        if (text.id.empty()) {
            error = file + ":" + std::to_string(text.line) + ": Text: empty Id";
            return std::nullopt;
        }
        const auto [first, added] = by_id.emplace(text.id, &text);
        if (!added) {
            error = file + ":" + std::to_string(text.line) + ": Text: Id \"" + text.id +
                    "\" repeats the one on line " + std::to_string(first->second->line);
            return std::nullopt;
        }
    }
    return by_id;
}

// What a translation should have in common with the default document.
void compare_with_default(const std::map<std::string, const Language::Text*>& defaults,
                          const std::map<std::string, const Language::Text*>& texts,
                          const std::string& file, std::vector<std::string>& warnings) {
    for (const auto& [id, text] : defaults) {
        const auto found = texts.find(id);
        if (found == texts.end()) {
            warnings.push_back(file + ": no text for id \"" + id + "\" (the game shows \"Null\")");
            continue;
        }
        const auto expected = LanguagePlaceholders(text->value);
        const auto actual = LanguagePlaceholders(found->second->value);
        if (expected != actual) {
            warnings.push_back(file + ":" + std::to_string(found->second->line) + ": Text \"" + id +
                               "\": placeholders " + joined(actual) +
                               ", the default document has " + joined(expected));
        }
    }
    for (const auto& [id, text] : texts) {
        if (!defaults.contains(id)) {
            warnings.push_back(file + ":" + std::to_string(text->line) + ": Text \"" + id +
                               "\" is not in the default document");
        }
    }
}

} // namespace

std::vector<std::string> LanguagePlaceholders(std::string_view value) {
    std::set<std::string> found;
    for (std::size_t start = value.find('*'); start != std::string_view::npos;) {
        std::size_t end = start + 1;
        while (end < value.size() && ((value[end] >= 'a' && value[end] <= 'z') ||
                                      (value[end] >= 'A' && value[end] <= 'Z') ||
                                      (value[end] >= '0' && value[end] <= '9'))) {
            ++end;
        }
        if (end < value.size() && value[end] == '*' && end > start + 1) {
            found.emplace(value.substr(start, end - start + 1));
            start = value.find('*', end + 1);
        } else {
            start = value.find('*', start + 1);
        }
    }
    return {found.begin(), found.end()};
}

std::optional<LanguageLibrary> CheckLanguageLibrary(std::vector<LanguageDocument> documents,
                                                    const std::filesystem::path& source,
                                                    std::string& error) {
    std::sort(documents.begin(), documents.end(),
              [](const LanguageDocument& a, const LanguageDocument& b) { return a.name < b.name; });
    LanguageLibrary library;
    std::vector<Language> languages;
    std::vector<std::map<std::string, const Language::Text*>> indexes;
    languages.reserve(documents.size()); // the indexes point into these
    std::optional<std::size_t> default_index;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const LanguageDocument& document = documents[i];
        const std::string file = file_of(source, document.name);
        const auto code = ParseSystemLanguage(document.name);
        if (!code) {
            error = file +
                    ": the file name must be a language name such as English or "
                    "ChineseTraditional, got \"" +
                    document.name + "\"";
            return std::nullopt;
        }
        if (*code == SystemLanguage::ChineseSimplified ||
            *code == SystemLanguage::ChineseTraditional) {
            library.warnings.push_back(file + ": never shown: both Chinese scripts use the "
                                              "document Chinese");
        }
        auto language = Language::Read(document.text, file, error);
        if (!language) {
            return std::nullopt;
        }
        languages.push_back(std::move(*language));
        auto index = index_texts(languages.back(), file, error);
        if (!index) {
            return std::nullopt;
        }
        indexes.push_back(std::move(*index));
        if (document.name == kDefaultLanguageDocument) {
            default_index = i;
        }
    }
    if (!default_index) {
        error = source.string() + ": missing the default document " +
                std::string(kDefaultLanguageDocument) + ".xml";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (i != *default_index) {
            compare_with_default(indexes[*default_index], indexes[i],
                                 file_of(source, documents[i].name), library.warnings);
        }
    }
    library.documents = std::move(documents);
    library.default_index = *default_index;
    return library;
}

std::optional<LanguageLibrary> LoadLanguageLibrary(const std::filesystem::path& folder,
                                                   std::string& error) {
    std::error_code failure;
    std::filesystem::directory_iterator entries(folder, failure);
    if (failure) {
        error = folder.string() + ": cannot list the language documents: " + failure.message();
        return std::nullopt;
    }
    std::vector<LanguageDocument> documents;
    for (const auto& entry : entries) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") {
            continue; // notes and other files may stand beside the documents
        }
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file.is_open()) {
            error = entry.path().string() + ": cannot be read";
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        documents.push_back({entry.path().stem().string(), text.str()});
    }
    return CheckLanguageLibrary(std::move(documents), folder, error);
}
