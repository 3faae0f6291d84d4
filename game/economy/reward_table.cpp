// The checks the authored reward entries must pass.
#include "game/economy/reward_table.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

namespace {

constexpr engine::NumberRange kScale{0.0, 10.0, true, "a number above 0, at most 10"};

// The type is checked on its own before anything else, because ParseRewardType needs a text that
// was really read. The remaining fields are read in a row and judged together by the final ok(),
// so a fault in any of them rejects the entry.
bool ReadEntry(engine::FieldReader& entry, RewardMenuUI::Reward& reward) {
    entry.only({"type", "text", "icon", "scale"});
    const std::string type = entry.text("type");
    if (!entry.ok()) {
        return false;
    }
    const auto parsed = RewardMenuUI::ParseRewardType(type);
    if (!parsed) {
        return entry.expected(entry.field("type"),
                              "a reward kind (\"Gems\" ... \"DiscountMultiplier\")", type);
    }
    reward.type = *parsed;
    reward.text = entry.text("text");
    reward.icon = entry.text("icon");
    // The reward's own default scale is handed in as the fallback, so an entry without a scale
    // keeps the value the Reward type starts with.
    reward.scale = static_cast<float>(entry.optional_number("scale", kScale, reward.scale));
    return entry.ok();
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
    engine::FieldReader root(file, error);
    root.only({"rewards"});
    const nlohmann::json* entries = root.array("rewards", "rewards");
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<RewardMenuUI::Reward> rewards;
    engine::UniqueEntries kinds("rewards", "type");
    for (std::size_t i = 0; i < entries->size(); ++i) {
        RewardMenuUI::Reward reward;
        engine::FieldReader entry = root.object((*entries)[i], engine::json_entry("rewards", i));
        // ReadEntry has to run first: the duplicate check uses reward.type, which means nothing
        // until the entry has parsed. The short circuit keeps a failed entry from being
        // registered.
        if (!ReadEntry(entry, reward) ||
            !kinds.add(root, std::string(RewardMenuUI::RewardTypeName(reward.type)), i)) {
            return std::nullopt;
        }
        rewards.push_back(std::move(reward));
    }
    std::vector<std::string_view> announced;
    // The cast walks the values 0 to kRewardTypeCount - 1, so the enum must stay numbered from 0
    // without gaps for this check to ask for each kind.
    for (std::size_t kind = 0; kind < RewardMenuUI::kRewardTypeCount; ++kind) {
        announced.push_back(
            RewardMenuUI::RewardTypeName(static_cast<RewardMenuUI::RewardType>(kind)));
    }
    if (!kinds.require(root, announced, "kind", "which the game announces")) {
        return std::nullopt;
    }
    return rewards;
}
