// The achievements and daily quests: what a merge and a video count (the quests only from merge
// level 8), the tiers of one milestone, a claim that pays once, the daily reset on the next
// calendar date (across a new year too), and the save record with its load rule.
#include "game/goals/achievement_manager.h"

#include "engine/storage/record.h"
#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/economy/gold_manager.h"
#include "game/goals/goals_content.h"
#include "tests/game/board/plain_catalogue.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using AType = AchievementManager::AchievementType;
using QType = AchievementManager::QuestType;
using namespace std::chrono_literals;

// 20:00 on the last day of 2026, UTC.
const auto kNewYearsEve =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} + std::chrono::hours{20};

// A short list with low targets, so a few calls can fill a goal. In each entry the third value is
// the target and the last one the gems paid. Tests address the goals by position, so reordering
// them breaks the indexes used below.
GoalsContent SmallGoals() {
    GoalsContent goals;
    // Two tiers of one milestone: both are fed by the same count of level 4 plants, with targets
    // 10 and 50.
    goals.achievements = {{0, AType::LVL_4, 10, 0, false, 5},
                          {0, AType::LVL_4, 50, 0, false, 10},
                          {0, AType::LVL_7, 5, 0, false, 7}};
    goals.quests = {{0, QType::MERGE, 3, 0, false, 15}, {0, QType::VIDEO, 2, 0, false, 10}};
    goals.achievementDescriptions = {{AType::LVL_4, "Achievement_LVL_4"},
                                     {AType::LVL_7, "Achievement_LVL_7"}};
    goals.questDescriptions = {{QType::MERGE, "Quest_MERGE"}, {QType::VIDEO, "Quest_VIDEO"}};
    return goals;
}

// Runs the real managers on a test engine with a clock that the test moves. Members are destroyed
// in reverse order, so the connections go before the list and the managers they refer to, and the
// engine goes last.
struct Goals : ::testing::Test {
    testing_support::TestEngine t;
    engine::SetWallClock clock{kNewYearsEve};
    DataManager store{t.engine};
    GoldManager gold{t.engine};
    ItemsManager items{t.engine};
    AchievementManager goals{t.engine};
    // The signals in the order they arrived, as readable text, so one comparison checks which were
    // sent, how often and in what order.
    std::vector<std::string> heard;
    engine::Connections listening;

    // Content is set first, then the managers are awakened, started and given empty records. The
    // listeners are connected at the end, so signals sent during this set-up do not reach the
    // list.
    Goals() {
        t.engine.set_wall_clock(&clock);
        items.SetCatalogue(board_testing::PlainCatalogue(50));
        goals.SetGoals(SmallGoals());
        for (VelmoraSingleton* manager :
             std::initializer_list<VelmoraSingleton*>{&store, &gold, &items, &goals}) {
            manager->onAwake();
        }
        gold.onStart();
        goals.onStart();
        gold.ApplyRecord({});
        goals.ApplyRecord({});
        goals.Load();
        listening += goals.onAchievementUpdated.connect([this](AType type) {
            heard.push_back("achievement " +
                            std::string(AchievementManager::AchievementTypeName(type)));
        });
        listening += goals.onQuestUpdated.connect([this](QType type) {
            heard.push_back("quest " + std::string(AchievementManager::QuestTypeName(type)));
        });
        listening += goals.onAchievementCanBeCompleted.connect(
            [this] { heard.push_back("achievement claimable"); });
        listening +=
            goals.onQuestCanBeCompleted.connect([this] { heard.push_back("quest claimable"); });
    }
    // The clock member is destroyed before the engine, so the engine must let go of its pointer
    // here, while the clock still exists.
    ~Goals() override { t.engine.set_wall_clock(nullptr); }

    // The level is that of the plant made by the merge, not the player's merge level, which tests
    // set through items.currMergeLevel.
    void Merges(int level, int count) {
        for (int i = 0; i < count; ++i) {
            goals.MergeDone(level);
        }
    }
    // The index follows the order in SmallGoals. The reference is to the manager's own entry, so
    // it shows later changes and can be passed to CompleteQuest.
    const AchievementManager::Quest& Quest(QType type) const {
        return goals.quests[type == QType::MERGE ? 0 : 1];
    }
    // The real balance, which rises as soon as a reward is granted; coinAmount lags behind until
    // the gems arrive.
    double Gems() const { return static_cast<double>(gold.realCoinAmount(CoinType::Gems)); }
    void NextDay() {
        // From 20:00, five hours are enough to cross midnight. Far less than 24 hours pass, so the
        // reset must depend on the calendar date and not on elapsed time.
        clock.advance(5h); // 01:00 on New Year's Day
        // Resuming is the moment when the manager compares the date with its last day; moving the
        // clock alone resets nothing.
        goals.onPause(false);
    }
};

// The cases share one manager and build on each other, so their order matters: the last one is
// claimable only because two earlier cases already counted toward the quest.
TEST_F(Goals, MergesCountTowardTheMilestonesAlwaysAndTowardTheQuestFromMergeLevel8) {
    const struct {
        int mergeLevel;
        int made;
        // Expected increases for this one merge, not totals.
        std::uint32_t lvl4, lvl7, merges;
        std::vector<std::string> heard;
    } cases[] = {
        {5, 7, 0, 1, 0, {"achievement LVL_7"}},
        {9, 9, 0, 0, 1, {"quest MERGE"}},
        {7, 4, 1, 0, 0, {"achievement LVL_4"}},
        {8, 4, 1, 0, 1, {"achievement LVL_4", "quest MERGE"}},
        {8, 5, 0, 0, 1, {"quest claimable", "quest MERGE"}}, // the third merge: 3 of 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + " made at merge level " +
                     std::to_string(c.mergeLevel));
        // Counts carry over from case to case, so they are noted before the merge and only the
        // difference is checked.
        const std::uint32_t lvl4 = goals.MilestoneCount(AType::LVL_4);
        const std::uint32_t lvl7 = goals.MilestoneCount(AType::LVL_7);
        const std::uint32_t merges = goals.merges;
        items.currMergeLevel = c.mergeLevel;
        heard.clear();
        goals.MergeDone(c.made);
        EXPECT_EQ(goals.MilestoneCount(AType::LVL_4) - lvl4, c.lvl4);
        EXPECT_EQ(goals.MilestoneCount(AType::LVL_7) - lvl7, c.lvl7);
        EXPECT_EQ(goals.merges - merges, c.merges);
        // Comparing the whole list also proves that nothing else was sent, and that the claimable
        // signal comes before the quest's update.
        EXPECT_EQ(heard, c.heard);
    }
    // Index 2 is the level 7 milestone, fed by the first case alone. The quest got its 3 from the
    // second, fourth and fifth cases, the ones at merge level 8 or above.
    EXPECT_EQ(goals.achievements[2].currentValue, 1u);
    EXPECT_EQ(Quest(QType::MERGE).currentValue, 3u);
}

TEST_F(Goals, VideosCountFromMergeLevel8) {
    items.currMergeLevel = 7;
    goals.AdCompleted();
    // The first video was watched at merge level 7 and is lost; it is not added later when level 8
    // is reached.
    EXPECT_EQ(goals.videos, 0u);
    items.currMergeLevel = 8;
    goals.AdCompleted();
    goals.AdCompleted();
    EXPECT_EQ(goals.videos, 2u);
    EXPECT_TRUE(Quest(QType::VIDEO).canBeCompleted());
    EXPECT_TRUE(goals.IsQuestToBeCompleted());
}

TEST_F(Goals, AClaimPaysItsGemsOnceAndTheNextTierCountsOn) {
    Merges(4, 12);
    // A count is not capped at its target: the first tier asks for 10 and shows 12.
    EXPECT_EQ(goals.achievements[0].currentValue, 12u);
    EXPECT_EQ(goals.achievements[1].currentValue, 12u) << "12 of 50";
    EXPECT_TRUE(goals.achievements[0].canBeCompleted());
    EXPECT_FALSE(goals.achievements[1].canBeCompleted());
    EXPECT_TRUE(goals.IsAchivementToBeCompleted());
    EXPECT_FALSE(goals.CompleteAchievement(goals.achievements[1])) << "12 of 50";

    const double before = Gems();
    EXPECT_TRUE(goals.CompleteAchievement(goals.achievements[0]));
    EXPECT_EQ(Gems(), before + 5);
    // The shown balance must not move yet, although the real one has already gained 5.
    EXPECT_EQ(static_cast<double>(gold.coinAmount(CoinType::Gems)), before)
        << "granted on top: the counter rises when the gems arrive";
    EXPECT_FALSE(goals.CompleteAchievement(goals.achievements[0])) << "claimed already";
    EXPECT_EQ(Gems(), before + 5);
    EXPECT_FALSE(goals.IsAchivementToBeCompleted());

    Merges(4, 1);
    // Thirteen plants are made by now. The claimed tier is frozen at 12 while the open one follows
    // the shared count.
    EXPECT_EQ(goals.achievements[0].currentValue, 12u) << "a claimed tier keeps its count";
    EXPECT_EQ(goals.achievements[1].currentValue, 13u);
    // Of the three claims tried, only the accepted one pays, so the total is 5 and not 10 or 20.
    EXPECT_EQ(static_cast<double>(goals.gemsObtained), 5.0);
}

TEST_F(Goals, AClaimedQuestStaysClaimedUntilTheNextDayThenStartsAgain) {
    items.currMergeLevel = 10;
    Merges(4, 3);
    goals.AdCompleted();
    ASSERT_TRUE(goals.CompleteQuest(Quest(QType::MERGE)));
    EXPECT_FALSE(goals.CompleteQuest(Quest(QType::MERGE)));
    // These merges follow the claim: the day's counter goes on from 3 to 5, but the claimed quest
    // keeps 3.
    Merges(12, 2);
    EXPECT_EQ(goals.merges, 5u);
    EXPECT_TRUE(Quest(QType::MERGE).completed);
    EXPECT_EQ(Quest(QType::MERGE).currentValue, 3u);

    goals.onPause(false); // the same evening: nothing resets
    EXPECT_TRUE(Quest(QType::MERGE).completed);
    EXPECT_EQ(goals.videos, 1u);

    heard.clear();
    NextDay(); // a new calendar day, and a new year
    EXPECT_EQ(goals.merges, 0u);
    EXPECT_EQ(goals.videos, 0u);
    for (const auto& quest : goals.quests) {
        EXPECT_FALSE(quest.completed);
        EXPECT_EQ(quest.currentValue, 0u);
    }
    // Each quest reports its reset once, and no achievement is heard because milestones are left
    // alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"quest MERGE", "quest VIDEO"}));
    EXPECT_EQ(goals.MilestoneCount(AType::LVL_4), 3u) << "achievements are never reset";
    EXPECT_EQ(goals.lastDay.year, 2027);
    // The reset also took back the progress: 0 of 3 cannot be claimed.
    EXPECT_FALSE(goals.CompleteQuest(Quest(QType::MERGE)));
}

TEST_F(Goals, AFreshRecordStartsTodayAndAResumeBeforeAnyRecordChangesNothing) {
    AchievementManager fresh{t.engine};
    fresh.SetGoals(SmallGoals());
    fresh.onAwake();
    // Counted before a record is applied. Applying one replaces the counters instead of adding to
    // them, so this merge is gone afterwards.
    fresh.MergeDone(4);
    fresh.onPause(false); // before its record: no reset, no save
    EXPECT_EQ(fresh.MilestoneCount(AType::LVL_4), 1u);

    fresh.ApplyRecord({});
    EXPECT_EQ(fresh.lastDay, engine::to_local_date_time(kNewYearsEve, {}));
    EXPECT_EQ(fresh.MilestoneCount(AType::LVL_4), 0u) << "the record's counters";
}

TEST_F(Goals, TheRecordKeepsCountersClaimsAndTheDayAndIsNotSavedBeforeItWasLoaded) {
    items.currMergeLevel = 9;
    Merges(4, 11);
    Merges(7, 2);
    goals.AdCompleted();
    ASSERT_TRUE(goals.CompleteAchievement(goals.achievements[0]));
    ASSERT_TRUE(goals.CompleteQuest(Quest(QType::MERGE)));
    // Gems granted outside the goals count as obtained too: 5 from the achievement, 15 from the
    // quest and 3 here make the 23 in the record.
    gold.AddCoins(3.0, CoinType::Gems, false);
    ASSERT_TRUE(gold.SpendCoins(2.0, CoinType::Gems));

    const AchievementManager::UserData saved = goals.CollectUserData();
    const std::string text = engine::write_record(saved);
    EXPECT_EQ(text.rfind("{\"itemsLvl4\":11,\"itemsLvl7\":2,\"itemsLvl11\":0", 0), 0u) << text;
    // Merge level 9 lets all 11 + 2 merges count, hence 13. The lists name claimed goals by index,
    // so changing the order of the goals would move claims in existing records.
    EXPECT_NE(text.find("\"merges\":13,\"videos\":1,\"day\":\"12/31/2026 20:00:00\","
                        "\"aCompleted\":[0],\"qCompleted\":[0],\"gemsObtained\":23.0,"
                        "\"gemsSpended\":2.0}"),
              std::string::npos)
        << text;

    // Awakened and started but given no record. Saving in this state would overwrite real progress
    // with empty counters.
    AchievementManager reloaded{t.engine};
    reloaded.SetGoals(SmallGoals());
    reloaded.onAwake();
    reloaded.onStart();
    // Emptied so that the count below covers only what this one signal adds.
    store.userDatasToSave.clear();
    store.onSaveUserData.publish();
    EXPECT_EQ(std::count_if(
                  store.userDatasToSave.begin(), store.userDatasToSave.end(),
                  [](const auto& saved) { return saved.first == "AchievementManager+UserData"; }),
              1)
        << "only the loaded manager saves";

    std::string error;
    auto read = engine::read_record<AchievementManager::UserData>(text, error);
    ASSERT_TRUE(read) << error;
    // Only three achievements exist here, so index 7 must be skipped without disturbing the valid
    // claim on index 0.
    read->aCompleted.push_back(7); // from a longer list of goals: names none here
    reloaded.ApplyRecord(*read);
    reloaded.Load();
    EXPECT_EQ(reloaded.MilestoneCount(AType::LVL_4), 11u);
    EXPECT_TRUE(reloaded.achievements[0].completed);
    EXPECT_FALSE(reloaded.achievements[1].completed);
    EXPECT_EQ(reloaded.achievements[1].currentValue, 11u);
    EXPECT_TRUE(reloaded.quests[0].completed);
    EXPECT_EQ(reloaded.quests[1].currentValue, 1u);
    // The day has to survive the round trip, or a restart would reset the quests early or not at
    // all.
    EXPECT_EQ(reloaded.lastDay, goals.lastDay);
    EXPECT_EQ(static_cast<double>(reloaded.gemsSpended), 2.0);
}

TEST_F(Goals, ADayThatCannotBeReadCountsFromNowAndSaysSo) {
    AchievementManager::UserData data;
    data.day = "yesterday-ish";
    data.merges = 2;
    goals.ApplyRecord(data);
    EXPECT_EQ(goals.lastDay, engine::to_local_date_time(kNewYearsEve, {}));
    EXPECT_TRUE(t.log.contains("AchievementManager: the last daily reset \"yesterday-ish\" is "
                               "not a date; counting today from now"));
    // The unreadable day was replaced by today, so a resume on the same date finds nothing to
    // reset and the 2 merges stay.
    goals.onPause(false);
    EXPECT_EQ(goals.merges, 2u) << "no reset on a guess";
}

} // namespace
