// The checks the authored reward entries must pass.
#include "game/economy/reward_table.h"

#include <array>
#include <cmath>

namespace {

constexpr double kLargestScale = 10.0;

bool ReadString(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
                std::string_view field, std::string& out, std::string& error) {
    const auto found = entry.find(std::string(field));
    const std::string name = path + "." + std::string(field);
    if (found == entry.end()) {
        error = file.error(name, "missing field");
        return false;
    }
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        error = file.expected(name, "a non-empty string", *found);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadEntry(const engine::JsonFile& file, const nlohmann::json& entry, const std::string& path,
               RewardMenuUI::Reward& reward, std::string& error) {
    if (!entry.is_object()) {
        error = file.expected(path, "an object", entry);
        return false;
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "type" && key != "text" && key != "icon" && key != "scale") {
            error = file.error(path + "." + key, "unknown field");
            return false;
        }
    }
    std::string type;
    if (!ReadString(file, entry, path, "type", type, error)) {
        return false;
    }
    const auto parsed = RewardMenuUI::ParseRewardType(type);
    if (!parsed) {
        error = file.expected(path + ".type", "a reward kind (\"Gems\" ... \"DiscountMultiplier\")",
                              entry.at("type"));
        return false;
    }
    reward.type = *parsed;
    if (!ReadString(file, entry, path, "text", reward.text, error) ||
        !ReadString(file, entry, path, "icon", reward.icon, error)) {
        return false;
    }
    if (const auto scale = entry.find("scale"); scale != entry.end()) {
        if (!scale->is_number() || !(scale->get<double>() > 0.0) ||
            !(scale->get<double>() <= kLargestScale)) {
            error = file.expected(path + ".scale", "a number above 0, at most 10", *scale);
            return false;
        }
        reward.scale = scale->get<float>();
    }
    return true;
}

} // namespace

std::optional<std::vector<RewardMenuUI::Reward>> LoadRewards(const std::filesystem::path& path,
                                                             std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return ParseRewards(*file, error);
}

std::optional<std::vector<RewardMenuUI::Reward>> ParseRewards(const engine::JsonFile& file,
                                                              std::string& error) {
    const nlohmann::json* entries = file.sole_array("rewards", "rewards", error);
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<RewardMenuUI::Reward> rewards;
    // Where each kind was first authored, to name both entries of a duplicate.
    std::array<std::optional<std::size_t>, RewardMenuUI::kRewardTypeCount> seen;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string path = engine::json_entry("rewards", i);
        RewardMenuUI::Reward reward;
        if (!ReadEntry(file, (*entries)[i], path, reward, error)) {
            return std::nullopt;
        }
        auto& first = seen[static_cast<std::size_t>(reward.type)];
        if (first) {
            error = file.error(path + ".type",
                               "duplicate of " + engine::json_entry("rewards", *first) + ", \"" +
                                   std::string(RewardMenuUI::RewardTypeName(reward.type)) + "\"");
            return std::nullopt;
        }
        first = i;
        rewards.push_back(std::move(reward));
    }
    for (std::size_t kind = 0; kind < seen.size(); ++kind) {
        if (!seen[kind]) {
            error = file.error("rewards", "missing the kind \"" +
                                              std::string(RewardMenuUI::RewardTypeName(
                                                  static_cast<RewardMenuUI::RewardType>(kind))) +
                                              "\", which the game announces");
            return std::nullopt;
        }
    }
    return rewards;
}
