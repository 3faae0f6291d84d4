// The achievements and daily quests: counts what the player does and pays gems for goals.
//
// Achievements are permanent: make a plant of one of twelve milestone levels (4, 7, 11, ..., 47)
// by merging, so many times; each milestone may carry several tiers with rising targets. Daily
// quests start again every calendar day: merges made today and rewarded videos watched today,
// counted only once the player has reached merge level 8. A goal whose count reaches its target
// is claimable; claiming it pays its reward in gems through the reward pop-up.
//
// The goals themselves (targets, rewards, title text ids) are authored in
// assets/content/goals.json and handed in with SetGoals before the boot. The day rollover is
// tested against the engine's wall clock at load and on resume.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "engine/text/culture_date.h"
#include "game/core/coin.h"
#include "game/core/singleton_asset.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct GoalsContent;

class AchievementManager : public SingletonAsset<AchievementManager> {
public:
    explicit AchievementManager(engine::Engine& engine) : SingletonAsset(engine) {}

    enum class AchievementType : std::int32_t {
        NONE = 0,
        LVL_4 = 1,
        LVL_7 = 2,
        LVL_11 = 3,
        LVL_15 = 4,
        LVL_19 = 5,
        LVL_23 = 6,
        LVL_27 = 7,
        LVL_31 = 8,
        LVL_35 = 9,
        LVL_39 = 10,
        LVL_43 = 11,
        LVL_47 = 12,
    };
    static constexpr int kMilestoneCount = 12;

    enum class QuestType : std::int32_t {
        NONE = 0,
        MERGE = 1,
        VIDEO = 2,
    };

    // Quests count only from this merge level on.
    static constexpr int kQuestMergeLevel = 8;
    // The sound of a successful claim on the screen.
    static constexpr std::string_view kClaimSound = "Canjeo";
    // What "*amount*" in a title is replaced by: the tier's target.
    static constexpr std::string_view kAmountMarker = "*amount*";

    // A goal: a count against a target, paid once in gems.
    template <typename Type> struct Goal {
        std::int32_t id = 0; // position in the authored list
        Type type{};
        std::uint32_t maxValue = 0;
        std::uint32_t currentValue = 0; // not changed once completed
        bool completed = false;         // claimed
        std::int32_t reward = 0;        // gems
        bool canBeCompleted() const { return currentValue >= maxValue; }
    };
    using Achievement = Goal<AchievementType>;
    using Quest = Goal<QuestType>;

    template <typename Type> struct Description {
        Type type{};
        std::string title; // a text id
        // The title in the player's language.
        std::string Title(engine::Engine& engine) const;
    };
    using AchievementDescription = Description<AchievementType>;
    using QuestDescription = Description<QuestType>;

    struct UserData {
        std::uint32_t itemsLvl4 = 0;
        std::uint32_t itemsLvl7 = 0;
        std::uint32_t itemsLvl11 = 0;
        std::uint32_t itemsLvl15 = 0;
        std::uint32_t itemsLvl19 = 0;
        std::uint32_t itemsLvl23 = 0;
        std::uint32_t itemsLvl27 = 0;
        std::uint32_t itemsLvl31 = 0;
        std::uint32_t itemsLvl35 = 0;
        std::uint32_t itemsLvl39 = 0;
        std::uint32_t itemsLvl43 = 0;
        std::uint32_t itemsLvl47 = 0;
        std::uint32_t merges = 0;
        std::uint32_t videos = 0;
        std::string day; // the last daily reset, in the device culture's general format
        std::vector<std::int32_t> aCompleted;
        std::vector<std::int32_t> qCompleted;
        float gemsObtained = 0.0f;
        float gemsSpended = 0.0f;

        static constexpr std::string_view record_key() { return "AchievementManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("itemsLvl4", &UserData::itemsLvl4),
                              engine::field("itemsLvl7", &UserData::itemsLvl7),
                              engine::field("itemsLvl11", &UserData::itemsLvl11),
                              engine::field("itemsLvl15", &UserData::itemsLvl15),
                              engine::field("itemsLvl19", &UserData::itemsLvl19),
                              engine::field("itemsLvl23", &UserData::itemsLvl23),
                              engine::field("itemsLvl27", &UserData::itemsLvl27),
                              engine::field("itemsLvl31", &UserData::itemsLvl31),
                              engine::field("itemsLvl35", &UserData::itemsLvl35),
                              engine::field("itemsLvl39", &UserData::itemsLvl39),
                              engine::field("itemsLvl43", &UserData::itemsLvl43),
                              engine::field("itemsLvl47", &UserData::itemsLvl47),
                              engine::field("merges", &UserData::merges),
                              engine::field("videos", &UserData::videos),
                              engine::field("day", &UserData::day),
                              engine::field("aCompleted", &UserData::aCompleted),
                              engine::field("qCompleted", &UserData::qCompleted),
                              engine::field("gemsObtained", &UserData::gemsObtained),
                              engine::field("gemsSpended", &UserData::gemsSpended)};
        }
    };

    // The authored goals (the code never adds or removes entries; ids are set at awake).
    std::vector<Achievement> achievements;
    std::vector<Quest> quests;
    std::vector<AchievementDescription> achievementDescriptions;
    std::vector<QuestDescription> questDescriptions;
    // Each type's achievements in authored order, types in the order they first appear; built
    // once by Load().
    std::vector<std::pair<AchievementType, std::vector<Achievement*>>> achievementsDictionary;

    // Merges that produced a plant of each milestone level, ever (index: the type minus one).
    std::uint32_t itemsLvl[kMilestoneCount] = {};
    std::uint32_t merges = 0; // today, from merge level 8
    std::uint32_t videos = 0; // today, from merge level 8
    Coin gemsObtained;
    Coin gemsSpended;
    engine::LocalDateTime lastDay; // the last daily reset, local time

    engine::Event<> onAchievementCanBeCompleted;
    engine::Event<> onAchievementCompleted;
    engine::Event<> onQuestCanBeCompleted;
    engine::Event<> onQuestCompleted;
    engine::Event<AchievementType> onAchievementUpdated;
    engine::Event<QuestType> onQuestUpdated;

    // The authored goals, before the boot (replaces what was set and resets the progress).
    void SetGoals(const GoalsContent& content);

    // Builds the dictionary and refreshes every goal; once, by the load sequence.
    void Load();
    bool loaded() const { return dictionaryBuilt_; }
    // Claims: false, with nothing changed, when the goal does not qualify.
    bool CompleteAchievement(const Achievement& achievement);
    bool CompleteQuest(const Quest& quest);
    // Whether anything is claimable: the main screen's marker.
    bool IsAchivementToBeCompleted() const;
    bool IsQuestToBeCompleted() const;
    // The first description of the type, or none.
    const AchievementDescription* GetAchievementDescription(AchievementType type) const;
    const QuestDescription* GetQuestDescription(QuestType type) const;
    // The type's achievements, or none before Load() or for a type without any.
    const std::vector<Achievement*>* AchievementsOf(AchievementType type) const;
    // A daily reset when the local date is later than lastDay's; then both quests refreshed.
    void QuestUpdate();
    void CheckDay();

    // The feeding events (subscribed at start; public so that tests can feed them).
    void MergeDone(int level);
    void AdCompleted();

    // The counter of a milestone, and the milestone's merge level (1 for NONE).
    std::uint32_t MilestoneCount(AchievementType type) const;
    static int MilestoneLevel(AchievementType type);
    // The authored names ("LVL_4", "MERGE") and back.
    static std::string_view AchievementTypeName(AchievementType type);
    static std::string_view QuestTypeName(QuestType type);
    static std::optional<AchievementType> ParseAchievementType(std::string_view name);
    static std::optional<QuestType> ParseQuestType(std::string_view name);

    void onAwake() override;
    void onStart() override;
    void onFrame() override;
    void onPause(bool paused) override;

    // Applies a saved record (the store's load event does this).
    void ApplyRecord(const UserData& data);
    UserData CollectUserData() const;

private:
    void ResetData();
    void ListenToBoard();
    void CheckAchievement(std::uint32_t value, AchievementType type);
    void CheckQuest(std::uint32_t value, QuestType type);
    Quest* FirstQuest(QuestType type);
    void PayReward(std::int32_t reward);
    engine::LocalDateTime LocalNow() const;
    void LoadData();
    void SaveData() const;

    bool dictionaryBuilt_ = false;
    engine::Connections feeding_;
    engine::Connection mergeDone_; // the live board's, renewed when a new board comes
    engine::Connections storeEvents_;
};
