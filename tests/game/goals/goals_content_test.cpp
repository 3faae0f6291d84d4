// The authored goals: the shipped file loads whole, with a title for every milestone and quest,
// and a file with a fault is refused naming file, field and value.
#include "game/goals/goals_content.h"

#include "game/assembly/game_assembly.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AType = AchievementManager::AchievementType;

// Walks the milestone types by number and checks each one's tiers in the order the file lists
// them, so a new milestone without tiers, or tiers out of order, fails here with the type's name.
TEST(GoalsContent, TheShippedGoalsLoadWithRisingTiersForEveryMilestone) {
    std::string error;
    const auto goals = LoadGoals(GameAssembly::default_assets_dir() / kGoalsFile, error);
    ASSERT_TRUE(goals) << error;
    EXPECT_EQ(goals->quests.size(), 2u);
    EXPECT_EQ(goals->achievementDescriptions.size(), 12u);
    // Relies on the milestone types being numbered without gaps from 1: index 0 is type 1 and the
    // last index is type kMilestoneCount.
    for (int index = 0; index < AchievementManager::kMilestoneCount; ++index) {
        const auto type = static_cast<AType>(index + 1);
        // Starting at 0 makes the first tier prove it is above zero. Each later one must be
        // strictly larger: 10, 50, 50 would fail at the third, because 50 is not greater than 50.
        std::uint32_t last = 0;
        int tiers = 0;
        for (const auto& achievement : goals->achievements) {
            if (achievement.type == type) {
                EXPECT_GT(achievement.maxValue, last)
                    << AchievementManager::AchievementTypeName(type);
                last = achievement.maxValue;
                ++tiers;
            }
        }
        // The checks above run only for tiers that exist, so a milestone with none would pass
        // unnoticed without this count.
        EXPECT_GE(tiers, 1) << AchievementManager::AchievementTypeName(type);
    }
}

// A valid file with `achievements` and `quests` swapped in as given.
std::string File(const std::string& achievements, const std::string& quests,
                 const std::string& extra = "") {
    // The titles are fixed to LVL_4 and MERGE, so a valid entry of another type runs into the
    // missing-title check. `extra` lands straight after the last array and must bring its own
    // leading comma.
    return R"({"achievements": )" + achievements + R"(, "quests": )" + quests +
           R"(, "achievementDescriptions": [{"type": "LVL_4", "title": "Achievement_LVL_4"}],
              "questDescriptions": [{"type": "MERGE", "title": "Quest_MERGE"}])" +
           extra + "}";
}

// The valid halves. Each faulty case replaces one of them or adds `extra`, and their types match
// the titles in File, so nothing else in the text is at fault.
const std::string kTier = R"([{"type": "LVL_4", "maxValue": 10, "reward": 5}])";
const std::string kQuest = R"([{"type": "MERGE", "maxValue": 100, "reward": 15}])";

TEST(GoalsContent, AFaultRejectsTheFileNamingFileFieldAndValue) {
    // An empty `error` marks text that must be accepted. LVL_5 has no title either, yet its case
    // expects the type message, which pins that the type is checked before the titles.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {File(kTier, kQuest), ""},
        {File("[]", kQuest),
         "goals.json: achievements: expected a non-empty array of achievements, got []"},
        {File(R"([{"type": "LVL_5", "maxValue": 10, "reward": 5}])", kQuest),
         "goals.json: achievements[0].type: expected a milestone (\"LVL_4\", \"LVL_7\" ... "
         "\"LVL_47\"), got \"LVL_5\""},
        {File(R"([{"type": "NONE", "maxValue": 10, "reward": 5}])", kQuest),
         "goals.json: achievements[0].type: expected a milestone (\"LVL_4\", \"LVL_7\" ... "
         "\"LVL_47\"), got \"NONE\""},
        {File(R"([{"type": "LVL_4", "maxValue": 0, "reward": 5}])", kQuest),
         "goals.json: achievements[0].maxValue: expected a whole number from 1 to 1000000000, "
         "got 0"},
        {File(R"([{"type": "LVL_4", "maxValue": 10, "reward": 2.5}])", kQuest),
         "goals.json: achievements[0].reward: expected a whole number from 1 to 100000, got 2.5"},
        {File(R"([{"type": "LVL_4", "maxValue": 10}])", kQuest),
         "goals.json: achievements[0].reward: missing field"},
        {File(R"([{"type": "LVL_4", "maxValue": 10, "reward": 5, "gems": 1}])", kQuest),
         "goals.json: achievements[0].gems: unknown field"},
        {File(kTier, R"([{"type": "MERGE", "maxValue": 9, "reward": 1},
                          {"type": "MERGE", "maxValue": 5, "reward": 1}])"),
         "goals.json: quests[1].type: duplicate of quests[0], \"MERGE\""},
        {File(kTier, R"([{"type": "VIDEO", "maxValue": 3, "reward": 10}])"),
         "goals.json: questDescriptions: missing the quest kind \"VIDEO\", whose quest needs a "
         "title"},
        {File(R"([{"type": "LVL_7", "maxValue": 3, "reward": 10}])", kQuest),
         "goals.json: achievementDescriptions: missing the milestone \"LVL_7\", whose "
         "achievements need a title"},
        {File(kTier, kQuest, R"(, "bonus": 1)"), "goals.json: bonus: unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // Every text has to be well-formed JSON, so that the refusal comes from ParseGoals and not
        // from the parser.
        const auto file = engine::JsonFile::parse("goals.json", c.text, error);
        ASSERT_TRUE(file) << error;
        const auto goals = ParseGoals(*file, error);
        // One column drives both checks: goals come back exactly when no message is expected, and
        // the message must match word for word.
        EXPECT_EQ(goals.has_value(), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

TEST(GoalsContent, ADescriptionOfAMilestoneIsOnlyOnce) {
    std::string error;
    // Written out in full because File always supplies a single description per list.
    const auto file = engine::JsonFile::parse(
        "goals.json",
        R"({"achievements": [{"type": "LVL_4", "maxValue": 10, "reward": 5}],
            "quests": [{"type": "MERGE", "maxValue": 100, "reward": 15}],
            "achievementDescriptions": [{"type": "LVL_4", "title": "A"},
                                        {"type": "LVL_4", "title": "B"}],
            "questDescriptions": [{"type": "MERGE", "title": ""}]})",
        error);
    ASSERT_TRUE(file);
    EXPECT_FALSE(ParseGoals(*file, error));
    // Indexes count from zero, and the message blames the later entry while pointing back to the
    // first.
    EXPECT_EQ(error, "goals.json: achievementDescriptions[1].type: duplicate of "
                     "achievementDescriptions[0], \"LVL_4\"");
}

} // namespace
