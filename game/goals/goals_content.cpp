// The checks the authored goals must pass.
#include "game/goals/goals_content.h"

#include "engine/content/field_reader.h"
#include "engine/content/unique_entries.h"

namespace {

using Milestone = AchievementManager::AchievementType;
using QuestKind = AchievementManager::QuestType;

// This limit fits a signed 32-bit int, so the conversion to an unsigned target in ReadGoal loses
// nothing.
constexpr int kMostTarget = 1'000'000'000;
constexpr int kMostReward = 100'000;

// A milestone other than NONE.
std::optional<Milestone> ParseMilestone(const std::string& name) {
    const auto type = AchievementManager::ParseAchievementType(name);
    // An unknown name and NONE both end as an empty result, so an authored "NONE" is refused just
    // like a misspelt type.
    return type && *type != Milestone::NONE ? type : std::nullopt;
}

std::optional<QuestKind> ParseQuest(const std::string& name) {
    const auto type = AchievementManager::ParseQuestType(name);
    return type && *type != QuestKind::NONE ? type : std::nullopt;
}

std::string TypeName(Milestone type) {
    return std::string(AchievementManager::AchievementTypeName(type));
}

std::string TypeName(QuestKind type) {
    return std::string(AchievementManager::QuestTypeName(type));
}

// Achievements and quests share these three fields; the parse function passed in decides which
// type names are accepted. The fields are read one after another and the reader is asked just
// once, at the end, so the goal may be used only when this returns true.
template <typename Goal, typename Parse>
bool ReadGoal(engine::FieldReader& entry, Goal& goal, Parse parse, std::string_view kinds) {
    entry.only({"type", "maxValue", "reward"});
    goal.type = entry.parsed("type", parse, kinds);
    // The range starts at 1, so an accepted goal never brings a zero target to the progress bar.
    goal.maxValue = static_cast<std::uint32_t>(
        entry.integer("maxValue", 1, kMostTarget, "a whole number from 1 to 1000000000"));
    goal.reward = entry.integer("reward", 1, kMostReward, "a whole number from 1 to 100000");
    return entry.ok();
}

// Works like ReadGoal for the title entries. The title read here is a text id, not the words shown
// to the player.
template <typename Description, typename Parse>
bool ReadDescription(engine::FieldReader& entry, Description& description, Parse parse,
                     std::string_view kinds) {
    entry.only({"type", "title"});
    description.type = entry.parsed("type", parse, kinds);
    description.title = entry.text("title");
    return entry.ok();
}

constexpr std::string_view kMilestones = "a milestone (\"LVL_4\", \"LVL_7\" ... \"LVL_47\")";
constexpr std::string_view kQuestKinds = "a quest kind (\"MERGE\" or \"VIDEO\")";

// The goals of one array; `unique` names the type's member when each type may appear once.
template <typename Goal, typename Parse>
bool ReadGoals(engine::FieldReader& root, std::string_view array, std::vector<Goal>& goals,
               Parse parse, std::string_view kinds, std::string_view name, bool unique) {
    // A null result ends the load, so an array that can't be read is not treated as an empty list.
    const nlohmann::json* entries = root.array(array, std::string(name));
    if (entries == nullptr) {
        return false;
    }
    engine::UniqueEntries types{std::string(array), "type"};
    for (std::size_t i = 0; i < entries->size(); ++i) {
        Goal goal;
        engine::FieldReader entry = root.object((*entries)[i], engine::json_entry(array, i));
        if (!ReadGoal(entry, goal, parse, kinds)) {
            return false;
        }
        // Achievements repeat a type on purpose, once for each tier: two "LVL_4" entries with
        // targets 10 and 50 are both kept. For quests a second "MERGE" fails the load.
        if (unique && !types.add(root, TypeName(goal.type), i)) {
            return false;
        }
        // The id is the entry's position in its own array, so the third achievement and the third
        // quest both get 2. Reordering or inserting entries in the file therefore changes the ids.
        goal.id = static_cast<std::int32_t>(i);
        goals.push_back(goal);
    }
    return true;
}

// The set of types belongs to the caller, because it is needed again after the reading to check
// that the goals have their titles.
template <typename Description, typename Parse>
bool ReadDescriptions(engine::FieldReader& root, std::string_view array,
                      std::vector<Description>& descriptions, engine::UniqueEntries& types,
                      Parse parse, std::string_view kinds) {
    const nlohmann::json* entries = root.array(array, "descriptions");
    if (entries == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        Description description;
        engine::FieldReader entry = root.object((*entries)[i], engine::json_entry(array, i));
        if (!ReadDescription(entry, description, parse, kinds)) {
            return false;
        }
        // Types must be unique here for milestones as well as quests: a milestone has many tiers
        // but one title, whose amount is filled in for each tier.
        if (!types.add(root, TypeName(description.type), i)) {
            return false;
        }
        descriptions.push_back(std::move(description));
    }
    return true;
}

} // namespace

// Reading and validating share the same error string, so the caller gets the message of whichever
// step failed.
std::optional<GoalsContent> LoadGoals(const std::filesystem::path& path, std::string& error) {
    const auto file = engine::JsonFile::read(path, error);
    if (!file) {
        return std::nullopt;
    }
    return ParseGoals(*file, error);
}

// Works in three steps: the goals, then the descriptions, then the match between the two. The
// match has to come last, since it needs the types gathered from both sides. Nothing is handed out
// before all three have passed, so a caller never sees a half-filled set.
std::optional<GoalsContent> ParseGoals(const engine::JsonFile& file, std::string& error) {
    engine::FieldReader root(file, error);
    root.only({"achievements", "quests", "achievementDescriptions", "questDescriptions"});
    GoalsContent goals;
    // A second quest of a kind would never be counted: only the first of each is.
    if (!ReadGoals(root, "achievements", goals.achievements, ParseMilestone, kMilestones,
                   "achievements", false) ||
        !ReadGoals(root, "quests", goals.quests, ParseQuest, kQuestKinds, "quests", true)) {
        return std::nullopt;
    }
    engine::UniqueEntries milestoneTitles{"achievementDescriptions", "type"};
    engine::UniqueEntries questTitles{"questDescriptions", "type"};
    if (!ReadDescriptions(root, "achievementDescriptions", goals.achievementDescriptions,
                          milestoneTitles, ParseMilestone, kMilestones) ||
        !ReadDescriptions(root, "questDescriptions", goals.questDescriptions, questTitles,
                          ParseQuest, kQuestKinds)) {
        return std::nullopt;
    }
    // Every card shows its title: a goal without a description would have no card at all.
    std::vector<std::string> milestones;
    // One name is added for each tier, so a milestone with three tiers is listed three times; a
    // single title serves them all.
    for (const auto& achievement : goals.achievements) {
        milestones.emplace_back(AchievementManager::AchievementTypeName(achievement.type));
    }
    std::vector<std::string> questKinds;
    for (const auto& quest : goals.quests) {
        questKinds.emplace_back(AchievementManager::QuestTypeName(quest.type));
    }
    if (!milestoneTitles.require(root, milestones, "milestone",
                                 "whose achievements need a title") ||
        !questTitles.require(root, questKinds, "quest kind", "whose quest needs a title")) {
        return std::nullopt;
    }
    // The last look at the reader catches a fault that did not stop an earlier step, such as one
    // noted by root.only(), after which nothing is tested directly.
    return root.ok() ? std::optional(std::move(goals)) : std::nullopt;
}
