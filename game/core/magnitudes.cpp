// The Magnitudes asset and the checks an authored suffix table must pass.
#include "game/core/magnitudes.h"

#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kField = "magnitudes";

} // namespace

Magnitudes::Magnitudes(std::vector<std::string> magnitudes, engine::Culture culture)
    : magnitudes_(std::move(magnitudes)), culture_(std::move(culture)) {
    if (magnitudes_.empty()) {
        magnitudes_.emplace_back(); // every value needs a suffix, even if it is empty
    }
}

Magnitudes::~Magnitudes() {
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
    const nlohmann::json& root = file.root();
    if (!root.is_object()) {
        error = file.error("expected an object, got " + engine::describe_json(root));
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        if (key != kField) {
            error = file.error(key, "unknown field");
            return std::nullopt;
        }
    }
    const auto found = root.find(kField);
    if (found == root.end()) {
        error = file.error(kField, "missing field");
        return std::nullopt;
    }
    if (!found->is_array() || found->empty()) {
        error = file.expected(kField, "a non-empty array of strings", *found);
        return std::nullopt;
    }
    std::vector<std::string> suffixes;
    std::unordered_map<std::string, std::size_t> first_index;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        const std::string name = engine::json_entry(kField, i);
        if (!entry.is_string()) {
            error = file.expected(name, "a string", entry);
            return std::nullopt;
        }
        const auto& suffix = entry.get_ref<const std::string&>();
        if (i == 0 && !suffix.empty()) {
            error = file.expected(name, "\"\" (plain values have no suffix)", entry);
            return std::nullopt;
        }
        const auto [previous, added] = first_index.emplace(suffix, i);
        if (!added) {
            error =
                file.error(name, "duplicate of " + engine::json_entry(kField, previous->second) +
                                     ", " + engine::describe_json(entry));
            return std::nullopt;
        }
        suffixes.push_back(suffix);
    }
    return suffixes;
}
