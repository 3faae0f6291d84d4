// The checks the authored upgrades must pass.
#include "game/economy/upgrade_table.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

namespace {

using Upgrade = BonoManager::Upgrade;
using UpgradeType = BonoManager::UpgradeType;

// Far beyond any sensible factor: a larger one is a typing error.
constexpr engine::NumberRange kFactor{0.0, 100.0, true, "a number above 0, at most 100"};

// A discount makes prices fall; every other upgrade makes its value rise.
bool Rises(UpgradeType type) {
    return type != UpgradeType::Discount;
}

// Appends the factors to out one by one, so out.back() is the level before's factor during the
// loop. The caller must pass an empty vector and a type that has already parsed, since the type
// decides the direction of the order check.
bool ReadMultipliers(engine::FieldReader& entry, UpgradeType type, std::vector<float>& out) {
    const nlohmann::json* values = entry.array("multipliers", "factors");
    if (values == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < values->size(); ++i) {
        const nlohmann::json& value = (*values)[i];
        const std::string field = engine::json_entry(entry.field("multipliers"), i);
        // The value is narrowed to float before it is compared, so the checks see what the game
        // will store. A first factor of 1.00000001 becomes exactly 1.0f and passes, and two levels
        // that differ only beyond float precision count as equal.
        const auto factor = static_cast<float>(entry.number(value, field, kFactor));
        if (!entry.ok()) {
            return false;
        }
        if (i == 0 && factor != 1.0f) {
            return entry.expected(field, "1 (the factor before any upgrade)", value);
        }
        // The order is strict, so equal neighbours fail too. For Speed, 1, 1.5, 1.5 is rejected at
        // index 2; for Discount, 1, 0.9, 0.8 passes. The test on i comes first because out is
        // still empty at index 0.
        if (i > 0 && (Rises(type) ? !(factor > out.back()) : !(factor < out.back()))) {
            return entry.expected(field,
                                  Rises(type) ? "a factor above the level before's"
                                              : "a factor below the level before's (a discount)",
                                  value);
        }
        out.push_back(factor);
    }
    return true;
}

// Reads one whole number per level into out. The count comes from multipliers, so that the same
// index means the same level in all three lists; with 4 factors, a list of 3 or 5 numbers is
// refused before any element is read.
bool ReadLevels(engine::FieldReader& entry, std::string_view key, std::size_t count, int lowest,
                int highest, std::vector<int>& out) {
    const nlohmann::json* values = entry.required(key);
    if (values == nullptr) {
        return false;
    }
    const std::string field = entry.field(key);
    if (!values->is_array() || values->size() != count) {
        return entry.expected(field,
                              "an array of " + std::to_string(count) +
                                  " whole numbers, one per entry of multipliers",
                              *values);
    }
    const std::string what =
        "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    // The loop does not stop at a bad element; the ok() after it decides. What was appended by
    // then does not matter, because ParseUpgrades drops every upgrade when one entry fails.
    for (std::size_t i = 0; i < values->size(); ++i) {
        out.push_back(
            entry.integer((*values)[i], engine::json_entry(field, i), lowest, highest, what));
    }
    return entry.ok();
}

bool ReadUpgrade(engine::FieldReader& entry, Upgrade& upgrade) {
    entry.only({"type", "title", "multipliers", "itemsAmount", "itemsLevel"});
    upgrade.type = entry.parsed("type", BonoManager::ParseUpgradeType,
                                "\"Speed\", \"Earning\", \"Offline\" or \"Discount\"");
    upgrade.title = entry.text("title");
    // The ok() check must precede ReadMultipliers: with an unparsed type, Rises would pick a
    // direction the author never wrote and report a misleading fault.
    if (!entry.ok() || !ReadMultipliers(entry, upgrade.type, upgrade.multipliers)) {
        return false;
    }
    const std::size_t levels = upgrade.multipliers.size();
    return ReadLevels(entry, "itemsAmount", levels, 1, 1000, upgrade.itemsAmount) &&
           ReadLevels(entry, "itemsLevel", levels, 1, kHighestMergeLevel, upgrade.itemsLevel);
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
    engine::FieldReader root(file, error);
    root.only({"upgrades"});
    const nlohmann::json* entries = root.array("upgrades", "upgrades");
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<Upgrade> upgrades;
    // Only the first of a type would ever be used.
    engine::UniqueEntries types("upgrades", "type");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        Upgrade upgrade;
        engine::FieldReader entry = root.object((*entries)[i], engine::json_entry("upgrades", i));
        if (!ReadUpgrade(entry, upgrade) ||
            !types.add(root, BonoManager::UpgradeTypeName(upgrade.type), i)) {
            return std::nullopt;
        }
        upgrades.push_back(std::move(upgrade));
    }
    std::vector<std::string> shown;
    // Walks the enum by number, so the upgrade types must stay contiguous from 0 and
    // kUpgradeTypeCount must grow with them, or a missing upgrade would go unnoticed.
    for (std::size_t type = 0; type < BonoManager::kUpgradeTypeCount; ++type) {
        shown.push_back(BonoManager::UpgradeTypeName(static_cast<UpgradeType>(type)));
    }
    if (!types.require(root, shown, "upgrade", "which the upgrades screen shows")) {
        return std::nullopt;
    }
    return upgrades;
}
