// The checks the authored upgrades must pass.
#include "game/economy/upgrade_table.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Upgrade = BonoManager::Upgrade;
using UpgradeType = BonoManager::UpgradeType;

// Far beyond any sensible factor: a larger one is a typing error.
constexpr double kLargestMultiplier = 100.0;
constexpr std::array<std::string_view, 5> kFields{"type", "title", "multipliers", "itemsAmount",
                                                  "itemsLevel"};

// A discount makes prices fall; every other upgrade makes its value rise.
bool Rises(UpgradeType type) {
    return type != UpgradeType::Discount;
}

const nlohmann::json* Field(const engine::JsonFile& file, const nlohmann::json& entry,
                            const std::string& name, std::string_view field, std::string& error) {
    const auto found = entry.find(std::string(field));
    if (found == entry.end()) {
        error = file.error(name, "missing field");
        return nullptr;
    }
    return &*found;
}

bool ReadMultipliers(const engine::JsonFile& file, const nlohmann::json& values,
                     const std::string& name, UpgradeType type, std::vector<float>& out,
                     std::string& error) {
    if (!values.is_array() || values.empty()) {
        error = file.expected(name, "a non-empty array of factors", values);
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const nlohmann::json& value = values[i];
        const std::string entry = engine::json_entry(name, i);
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            !(value.get<double>() > 0.0) || value.get<double>() > kLargestMultiplier) {
            error = file.expected(entry, "a number above 0, at most 100", value);
            return false;
        }
        const float factor = value.get<float>();
        if (i == 0 && factor != 1.0f) {
            error = file.expected(entry, "1 (the factor before any upgrade)", value);
            return false;
        }
        if (i > 0 && (Rises(type) ? !(factor > out.back()) : !(factor < out.back()))) {
            error = file.expected(entry,
                                  Rises(type) ? "a factor above the level before's"
                                              : "a factor below the level before's (a discount)",
                                  value);
            return false;
        }
        out.push_back(factor);
    }
    return true;
}

bool ReadLevels(const engine::JsonFile& file, const nlohmann::json& values, const std::string& name,
                std::size_t count, int lowest, int highest, std::vector<int>& out,
                std::string& error) {
    if (!values.is_array() || values.size() != count) {
        error = file.expected(name,
                              "an array of " + std::to_string(count) +
                                  " whole numbers, one per entry of multipliers",
                              values);
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const nlohmann::json& value = values[i];
        if (!value.is_number_integer() || value.get<std::int64_t>() < lowest ||
            value.get<std::int64_t>() > highest) {
            error = file.expected(engine::json_entry(name, i),
                                  "a whole number from " + std::to_string(lowest) + " to " +
                                      std::to_string(highest),
                                  value);
            return false;
        }
        out.push_back(value.get<int>());
    }
    return true;
}

bool ReadUpgrade(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
                 Upgrade& upgrade, std::string& error) {
    if (!entry.is_object()) {
        error = file.expected(path, "an object", entry);
        return false;
    }
    for (const auto& [key, value] : entry.items()) {
        if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) {
            error = file.error(path + "." + key, "unknown field");
            return false;
        }
    }
    const nlohmann::json* type = Field(file, entry, path + ".type", "type", error);
    if (type == nullptr) {
        return false;
    }
    const auto parsed = type->is_string()
                            ? BonoManager::ParseUpgradeType(type->get_ref<const std::string&>())
                            : std::nullopt;
    if (!parsed) {
        error = file.expected(path + ".type", "\"Speed\", \"Earning\", \"Offline\" or \"Discount\"",
                              *type);
        return false;
    }
    upgrade.type = *parsed;

    const nlohmann::json* title = Field(file, entry, path + ".title", "title", error);
    if (title == nullptr) {
        return false;
    }
    if (!title->is_string() || title->get_ref<const std::string&>().empty()) {
        error = file.expected(path + ".title", "a non-empty string", *title);
        return false;
    }
    upgrade.title = title->get<std::string>();

    const nlohmann::json* multipliers =
        Field(file, entry, path + ".multipliers", "multipliers", error);
    if (multipliers == nullptr || !ReadMultipliers(file, *multipliers, path + ".multipliers",
                                                   upgrade.type, upgrade.multipliers, error)) {
        return false;
    }
    const std::size_t levels = upgrade.multipliers.size();
    const nlohmann::json* amounts = Field(file, entry, path + ".itemsAmount", "itemsAmount", error);
    if (amounts == nullptr || !ReadLevels(file, *amounts, path + ".itemsAmount", levels, 1, 1000,
                                          upgrade.itemsAmount, error)) {
        return false;
    }
    const nlohmann::json* merge = Field(file, entry, path + ".itemsLevel", "itemsLevel", error);
    return merge != nullptr && ReadLevels(file, *merge, path + ".itemsLevel", levels, 1,
                                          kHighestMergeLevel, upgrade.itemsLevel, error);
}

} // namespace

std::optional<std::vector<Upgrade>> LoadUpgrades(const std::filesystem::path& path,
                                                 std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return ParseUpgrades(*file, error);
}

std::optional<std::vector<Upgrade>> ParseUpgrades(const engine::JsonFile& file,
                                                  std::string& error) {
    const nlohmann::json* entries = file.sole_array("upgrades", "upgrades", error);
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<Upgrade> upgrades;
    // Where each type was first authored: only the first of a type would ever be used.
    std::array<std::optional<std::size_t>, BonoManager::kUpgradeTypeCount> seen;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string path = engine::json_entry("upgrades", i);
        Upgrade upgrade;
        if (!ReadUpgrade(file, (*entries)[i], path, upgrade, error)) {
            return std::nullopt;
        }
        auto& first = seen[static_cast<std::size_t>(upgrade.type)];
        if (first) {
            error = file.error(path + ".type",
                               "duplicate of " + engine::json_entry("upgrades", *first) + ", \"" +
                                   BonoManager::UpgradeTypeName(upgrade.type) + "\"");
            return std::nullopt;
        }
        first = i;
        upgrades.push_back(std::move(upgrade));
    }
    for (std::size_t type = 0; type < seen.size(); ++type) {
        if (!seen[type]) {
            error = file.error("upgrades",
                               "missing the upgrade \"" +
                                   BonoManager::UpgradeTypeName(static_cast<UpgradeType>(type)) +
                                   "\", which the upgrades screen shows");
            return std::nullopt;
        }
    }
    return upgrades;
}
