// The Magnitudes asset and the checks an authored suffix table must pass.
#include "game/core/magnitudes.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

#include <utility>

namespace {

// Holds the suffix table with its culture, and checks the table's authored form. load_suffixes
// reads the JSON file and passes it to parse_suffixes, which wants an array of distinct strings
// whose first entry is empty. Both are static and return a plain list, so a table can be checked
// before a Magnitudes object exists; the constructor itself does not repeat these checks.
constexpr const char* kField = "magnitudes";

} // namespace

Magnitudes::Magnitudes(std::vector<std::string> magnitudes, engine::Culture culture)
    : magnitudes_(std::move(magnitudes)), culture_(std::move(culture)) {
    if (magnitudes_.empty()) {
        magnitudes_.emplace_back(); // every value needs a suffix, even if it is empty
    }
}

Magnitudes::~Magnitudes() {
    // Drops this object from the instance lookup, so that Instance does not hand out a destroyed
    // asset.
    engine::AssetInstance<Magnitudes>::forget(this);
}

Magnitudes* Magnitudes::Instance() {
    return engine::AssetInstance<Magnitudes>::get();
}

void Magnitudes::set_culture(engine::Culture culture) {
    culture_ = std::move(culture);
}

std::optional<std::vector<std::string>> Magnitudes::load_suffixes(const std::filesystem::path& path,
                                                                  std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return parse_suffixes(*file, error);
}

std::optional<std::vector<std::string>> Magnitudes::parse_suffixes(const engine::JsonFile& file,
                                                                   std::string& error) {
    engine::FieldReader root(file, error);
    root.only({kField});
    const nlohmann::json* entries = root.array(kField, "strings");
    if (entries == nullptr) {
        return std::nullopt;
    }
    // If the array has no entries, this list is returned empty and the constructor adds the single
    // empty suffix.
    std::vector<std::string> suffixes;
    engine::UniqueEntries unique(kField, "");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& entry = (*entries)[i];
        const std::string name = engine::json_entry(kField, i);
        if (!entry.is_string()) {
            root.expected(name, "a string", entry);
            return std::nullopt;
        }
        const auto& suffix = entry.get_ref<const std::string&>();
        // The index is the power of 1000, so entry 0 stands for plain numbers: "", "K", "M"
        // passes, while "K", "M" stops at the first entry.
        if (i == 0 && !suffix.empty()) {
            root.expected(name, "\"\" (plain values have no suffix)", entry);
            return std::nullopt;
        }
        // A repeated suffix would make two sizes read alike: with "", "K", "K", both 1000 and
        // 1000000 would be one K.
        if (!unique.add(root, suffix, i)) {
            return std::nullopt;
        }
        suffixes.push_back(suffix);
    }
    return suffixes;
}
