// Language documents: one read on its own, and as the English document of a library beside the
// shipped French one. Each is read or refused with a message that names the document.
#include "fuzz/fuzz_support.h"
#include "game/ui/language.h"
#include "game/ui/language_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the input as an English document and, if it is accepted, looks up its texts by id and
// compares what the lookup gives with the decoded value. The same input then goes to
// CheckLanguageLibrary together with the shipped French document. A refused input returns early,
// so the library check gets only documents that read on their own.
std::string shipped_french() {
    std::ifstream in(std::filesystem::path(FLORIMBO_ASSETS_DIR) / "lang" / "French.xml");
    std::stringstream text;
    text << in.rdbuf();
    fuzz::check(!text.str().empty(), "the shipped French document cannot be read");
    return text.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml = fuzz::as_text(data, size);
    std::string error;
    const std::optional<Language> language = Language::Read(xml, "English.xml", error);
    if (!language) {
        fuzz::check(error.starts_with("English.xml"), "a refusal does not name the document",
                    error);
        return 0;
    }
    for (const Language::Text& text : language->texts) {
        const Language::Text* found = language->FindText(text.id);
        // An id may repeat: the lookup may give an earlier entry than this one, so the value below
        // is compared with found, not with text.
        fuzz::check(found != nullptr && found->line <= text.line, "a text is not found by its id",
                    text.id);
        fuzz::check(language->GetTextById(text.id) == DecodeLanguageValue(found->value),
                    "a text's value is not its decoded value", text.id);
        LanguagePlaceholders(text.value);
    }
    // Static, so the file is read once per process, at the first accepted input.
    static const std::string french = shipped_french();
    std::string library_error;
    const std::optional<LanguageLibrary> library = CheckLanguageLibrary(
        {{"English", std::string(xml)}, {"French", french}}, "lang", library_error);
    fuzz::check(library.has_value() || !library_error.empty(), "a refused library gives no reason");
    return 0;
}
