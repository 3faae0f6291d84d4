// The goals' counters, checks, daily reset, claims and save record.
#include "game/goals/achievement_manager.h"

#include "engine/scene/scene_tree.h"
#include "game/board/holder.h"
#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/economy/gold_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/goals/goals_content.h"
#include "game/store/google_ads_manager.h"
#include "game/ui/language_manager.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

using AType = AchievementManager::AchievementType;
using QType = AchievementManager::QuestType;

// Indexed by the numeric value of AchievementType, both for printing and for parsing, so the order
// here must follow the enum exactly.
constexpr std::array<std::string_view, 13> kAchievementTypeNames{
    "NONE",   "LVL_4",  "LVL_7",  "LVL_11", "LVL_15", "LVL_19", "LVL_23",
    "LVL_27", "LVL_31", "LVL_35", "LVL_39", "LVL_43", "LVL_47",
};
constexpr std::array<std::string_view, 3> kQuestTypeNames{"NONE", "MERGE", "VIDEO"};
// The merge level of each milestone, in type order from LVL_4.
constexpr std::array<int, AchievementManager::kMilestoneCount> kMilestoneLevels{
    4, 7, 11, 15, 19, 23, 27, 31, 35, 39, 43, 47};

// Dates are written and read in the device culture, which the number texts carry.
engine::Culture GoalsDateCulture() {
    // The same culture has to serve writing and reading: a date saved in one format may not parse
    // in another, and ApplyRecord then falls back to the current time. Without Magnitudes both
    // directions use the invariant culture.
    const Magnitudes* magnitudes = Magnitudes::Instance();
    return magnitudes != nullptr ? magnitudes->culture() : engine::Culture::invariant();
}

// Drops the time of day. Tuples compare year first, then month, then day, so 31 December 2023
// sorts before 1 January 2024.
auto CalendarDate(const engine::LocalDateTime& when) {
    return std::tuple(when.year, when.month, when.day);
}

int CurrentMergeLevel() {
    const ItemsManager* items = ItemsManager::Instance();
    // Without a board the level counts as 1, which is below kQuestMergeLevel, so no daily quest
    // progress is made then.
    return items != nullptr ? items->currMergeLevel : 1;
}

AType MilestoneOf(int index) {
    // NONE takes the value 0, so types run one ahead of the counter index: index 0 is LVL_4 and
    // index 11 is LVL_47.
    return static_cast<AType>(index + 1);
}

} // namespace

template <typename Type>
std::string AchievementManager::Description<Type>::Title(engine::Engine& engine) const {
    LanguageManager* languages = LanguageManager::Required(engine);
    // Without a language manager the raw text id is shown instead of a translation.
    return languages != nullptr ? languages->GetText(title) : title;
}

// Title is a template member defined in this source file, so both instantiations are spelled out
// here for other files to link against.
template struct AchievementManager::Description<AchievementManager::AchievementType>;
template struct AchievementManager::Description<AchievementManager::QuestType>;

void AchievementManager::SetGoals(const GoalsContent& content) {
    achievements = content.achievements;
    quests = content.quests;
    achievementDescriptions = content.achievementDescriptions;
    questDescriptions = content.questDescriptions;
    // Needed after the copies: it numbers the new goals and clears achievementsDictionary, whose
    // pointers led into the replaced achievements. Load() has to run afterwards to build it again.
    ResetData();
}

void AchievementManager::onAwake() {
    ResetData();
}

void AchievementManager::ResetData() {
    std::fill(std::begin(itemsLvl), std::end(itemsLvl), 0u);
    merges = 0;
    videos = 0;
    gemsObtained = 0.0;
    gemsSpended = 0.0;
    lastDay = LocalNow();
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        // The id is the index in the authored list. ApplyRecord relies on this when it turns saved
        // ids straight back into positions.
        achievements[i].id = static_cast<std::int32_t>(i);
        achievements[i].completed = false;
        achievements[i].currentValue = 0;
    }
    for (std::size_t i = 0; i < quests.size(); ++i) {
        quests[i].id = static_cast<std::int32_t>(i);
        quests[i].completed = false;
        quests[i].currentValue = 0;
    }
    achievementsDictionary.clear();
    dictionaryBuilt_ = false;
    // Closes SaveData until a record has been applied, so a reset state is not written out.
    isLoaded = false;
}

void AchievementManager::onStart() {
    // The old subscriptions are dropped first, so that a repeated start does not leave two
    // handlers counting the same gems or videos.
    feeding_.clear();
    storeEvents_.clear();
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        feeding_ += wallet->onCoinsAddedDif.connect([this](Coin amount, CoinType type) {
            if (type == CoinType::Gems) {
                gemsObtained += amount;
            }
        });
        feeding_ += wallet->onCoinsSpendedDif.connect([this](Coin amount, CoinType type) {
            if (type == CoinType::Gems) {
                gemsSpended += amount;
            }
        });
    }
    if (GoogleAdsManager* video = GoogleAdsManager::Instance()) {
        feeding_ += video->onAdCompleted.connect([this](const std::string&) { AdCompleted(); });
    }
    // The merges are the board's event, and the board comes and goes with the scene "Game".
    feeding_ +=
        engine().scenes().on_scene_loaded.connect([this](engine::Scene&) { ListenToBoard(); });
    ListenToBoard();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
    }
}

void AchievementManager::ListenToBoard() {
    // Assigning replaces the connection held so far, which keeps a single one however often scenes
    // are loaded; a second live one would count each merge twice.
    mergeDone_ = Holder::onMergeDone.connect([this](int level) { MergeDone(level); });
}

void AchievementManager::onFrame() {
    // A board built outside a scene load (a test's) is found on the next frame.
    if (!mergeDone_.connected()) {
        ListenToBoard();
    }
}

void AchievementManager::onPause(bool paused) {
    // Midnight may have passed while the game was paused, so the day is checked on resume. Before
    // a record is applied, lastDay is only the time of the reset and there is nothing to roll
    // over.
    if (!paused && isLoaded) {
        QuestUpdate();
    }
}

// One merge can count twice over, for a milestone and for the daily quest. The milestone needs an
// exact level: 7 is found at index 1 and raises itemsLvl[1] for LVL_7, while 8 matches none. The
// quest ignores the level made and asks only whether the player's current merge level has reached
// 8.
void AchievementManager::MergeDone(int level) {
    const auto milestone = std::find(kMilestoneLevels.begin(), kMilestoneLevels.end(), level);
    if (milestone != kMilestoneLevels.end()) {
        const auto index = static_cast<int>(milestone - kMilestoneLevels.begin());
        ++itemsLvl[index];
        CheckAchievement(itemsLvl[index], MilestoneOf(index));
    }
    if (CurrentMergeLevel() >= kQuestMergeLevel) {
        ++merges;
        CheckQuest(merges, QuestType::MERGE);
    }
}

void AchievementManager::AdCompleted() {
    if (CurrentMergeLevel() >= kQuestMergeLevel) {
        ++videos;
        CheckQuest(videos, QuestType::VIDEO);
    }
}

// Hands one milestone counter to every tier of its type. With targets 5 and 20 and a count of 7,
// the first tier becomes claimable and the second stands at 7 of 20. Before Load() there is no
// list, so nothing happens and no event goes out; Load() repeats the checks.
void AchievementManager::CheckAchievement(std::uint32_t value, AchievementType type) {
    const std::vector<Achievement*>* list = AchievementsOf(type);
    if (list == nullptr) {
        return;
    }
    for (Achievement* achievement : *list) {
        if (achievement->completed) {
            continue;
        }
        achievement->currentValue = value;
        // Published on each check while a tier is reached but unclaimed, not just when it first
        // crosses the target, so listeners must cope with repeats.
        if (value >= achievement->maxValue) {
            onAchievementCanBeCompleted.publish();
        }
    }
    onAchievementUpdated.publish(type);
}

void AchievementManager::CheckQuest(std::uint32_t value, QuestType type) {
    // Only the first quest of a type is ever updated, so a second one of the same type would stay
    // at 0.
    Quest* quest = FirstQuest(type);
    if (quest == nullptr) {
        return;
    }
    // A claimed quest keeps its value until the daily reset, although the counter behind it goes
    // on rising.
    if (!quest->completed) {
        quest->currentValue = value;
        if (value >= quest->maxValue) {
            onQuestCanBeCompleted.publish();
        }
    }
    onQuestUpdated.publish(type);
}

void AchievementManager::CheckDay() {
    const engine::LocalDateTime now = LocalNow();
    // Only a strictly later date resets. If lastDay is 10 May, a second check on 10 May or a clock
    // showing 9 May changes nothing, while 13 May gives a single reset however many days were
    // missed.
    if (CalendarDate(now) <= CalendarDate(lastDay)) {
        return;
    }
    merges = 0;
    videos = 0;
    // The flags must fall together with the counters: a quest still marked completed would ignore
    // the new day's counts and could not be claimed again.
    for (Quest& quest : quests) {
        quest.completed = false;
        quest.currentValue = 0;
    }
    lastDay = now;
}

void AchievementManager::QuestUpdate() {
    // The day comes first, so that the two checks publish today's counts and not yesterday's.
    CheckDay();
    CheckQuest(merges, QuestType::MERGE);
    CheckQuest(videos, QuestType::VIDEO);
}

void AchievementManager::Load() {
    achievementsDictionary.clear();
    // Iterates by reference because the dictionary stores pointers into achievements. Adding,
    // removing or reordering entries there afterwards would leave those pointers wrong.
    for (Achievement& achievement : achievements) {
        auto entry = std::find_if(achievementsDictionary.begin(), achievementsDictionary.end(),
                                  [&](const auto& e) { return e.first == achievement.type; });
        if (entry == achievementsDictionary.end()) {
            achievementsDictionary.emplace_back(achievement.type, std::vector<Achievement*>{});
            entry = std::prev(achievementsDictionary.end());
        }
        entry->second.push_back(&achievement);
    }
    dictionaryBuilt_ = true;
    // Counters restored by ApplyRecord before this point could not reach any achievement, as the
    // dictionary was still empty. This pass brings the goals up to date with them.
    for (int index = 0; index < kMilestoneCount; ++index) {
        CheckAchievement(itemsLvl[index], MilestoneOf(index));
    }
    QuestUpdate();
}

const std::vector<AchievementManager::Achievement*>*
AchievementManager::AchievementsOf(AchievementType type) const {
    const auto entry = std::find_if(achievementsDictionary.begin(), achievementsDictionary.end(),
                                    [type](const auto& e) { return e.first == type; });
    // The pointer leads into achievementsDictionary, so it must not be kept across a reset or
    // another Load().
    return entry != achievementsDictionary.end() ? &entry->second : nullptr;
}

AchievementManager::Quest* AchievementManager::FirstQuest(QuestType type) {
    const auto quest = std::find_if(quests.begin(), quests.end(),
                                    [type](const Quest& q) { return q.type == type; });
    return quest != quests.end() ? &*quest : nullptr;
}

// Only the type and id of the argument are used. Whether the goal qualifies is read from the
// stored one, so a caller may pass an outdated copy. Before Load() no list is found and every
// claim fails.
bool AchievementManager::CompleteAchievement(const Achievement& achievement) {
    const std::vector<Achievement*>* list = AchievementsOf(achievement.type);
    if (list == nullptr) {
        return false;
    }
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&](const Achievement* a) { return a->id == achievement.id; });
    if (found == list->end()) {
        return false;
    }
    Achievement& claimed = **found;
    if (claimed.completed || claimed.currentValue < claimed.maxValue) {
        return false;
    }
    // Marked before paying, so that code reacting to the payment already sees the goal as claimed
    // and a nested second claim returns false.
    claimed.completed = true;
    PayReward(claimed.reward);
    onAchievementCompleted.publish();
    return true;
}

bool AchievementManager::CompleteQuest(const Quest& quest) {
    // Quests are searched directly by id, so unlike achievements they can be claimed without the
    // dictionary.
    const auto found = std::find_if(quests.begin(), quests.end(),
                                    [&](const Quest& q) { return q.id == quest.id; });
    if (found == quests.end() || found->completed || found->currentValue < found->maxValue) {
        return false;
    }
    found->completed = true;
    PayReward(found->reward);
    onQuestCompleted.publish();
    return true;
}

void AchievementManager::PayReward(std::int32_t reward) {
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        // Shown flying to the gem counter, which raises the shown balance when it arrives.
        wallet->AddCoins(static_cast<double>(reward), CoinType::Gems, true);
    }
    // The pop-up is optional and comes after the payment; without it the gems are still added. A
    // reward of 25 is shown as "x25".
    if (RewardMenuUI* popup = RewardMenuUI::Instance()) {
        popup->OpenReward(RewardMenuUI::RewardType::Gems, "x" + std::to_string(reward));
    }
}

bool AchievementManager::IsAchivementToBeCompleted() const {
    // Goes through the dictionary, so the answer is false until Load() has run.
    for (const auto& [type, list] : achievementsDictionary) {
        for (const Achievement* achievement : list) {
            if (achievement->canBeCompleted() && !achievement->completed) {
                return true;
            }
        }
    }
    return false;
}

bool AchievementManager::IsQuestToBeCompleted() const {
    return std::any_of(quests.begin(), quests.end(),
                       [](const Quest& q) { return q.canBeCompleted() && !q.completed; });
}

const AchievementManager::AchievementDescription*
AchievementManager::GetAchievementDescription(AchievementType type) const {
    const auto found = std::find_if(achievementDescriptions.begin(), achievementDescriptions.end(),
                                    [type](const auto& d) { return d.type == type; });
    return found != achievementDescriptions.end() ? &*found : nullptr;
}

const AchievementManager::QuestDescription*
AchievementManager::GetQuestDescription(QuestType type) const {
    const auto found = std::find_if(questDescriptions.begin(), questDescriptions.end(),
                                    [type](const auto& d) { return d.type == type; });
    return found != questDescriptions.end() ? &*found : nullptr;
}

std::uint32_t AchievementManager::MilestoneCount(AchievementType type) const {
    // LVL_11 has the value 3 and so reads itemsLvl[2]. NONE gives -1 and falls to the range check,
    // which answers 0.
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < kMilestoneCount ? itemsLvl[index] : 0u;
}

int AchievementManager::MilestoneLevel(AchievementType type) {
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < kMilestoneCount ? kMilestoneLevels[static_cast<std::size_t>(index)]
                                                 : 1;
}

std::string_view AchievementManager::AchievementTypeName(AchievementType type) {
    // A negative value turns into a huge unsigned index, so the single upper bound catches it as
    // well and "NONE" is returned.
    const auto index = static_cast<std::size_t>(type);
    return index < kAchievementTypeNames.size() ? kAchievementTypeNames[index] : "NONE";
}

std::string_view AchievementManager::QuestTypeName(QuestType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kQuestTypeNames.size() ? kQuestTypeNames[index] : "NONE";
}

std::optional<AchievementManager::AchievementType>
AchievementManager::ParseAchievementType(std::string_view name) {
    // The whole name must match, including case. "NONE" is itself a known name and parses to NONE,
    // so a caller that needs a real goal has to exclude it separately.
    for (std::size_t i = 0; i < kAchievementTypeNames.size(); ++i) {
        if (kAchievementTypeNames[i] == name) {
            return static_cast<AchievementType>(i);
        }
    }
    return std::nullopt;
}

std::optional<AchievementManager::QuestType>
AchievementManager::ParseQuestType(std::string_view name) {
    for (std::size_t i = 0; i < kQuestTypeNames.size(); ++i) {
        if (kQuestTypeNames[i] == name) {
            return static_cast<QuestType>(i);
        }
    }
    return std::nullopt;
}

engine::LocalDateTime AchievementManager::LocalNow() const {
    const engine::WallClock& clock = engine().wall_clock();
    // The offset is applied to the UTC time, so the daily reset follows local midnight.
    return engine::to_local_date_time(clock.now_utc(), clock.utc_offset());
}

void AchievementManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void AchievementManager::ApplyRecord(const UserData& data) {
    // The order must match kMilestoneLevels and the pointer list in CollectUserData, since all
    // three are tied together by index alone.
    const std::array<std::uint32_t, kMilestoneCount> saved{
        data.itemsLvl4,  data.itemsLvl7,  data.itemsLvl11, data.itemsLvl15,
        data.itemsLvl19, data.itemsLvl23, data.itemsLvl27, data.itemsLvl31,
        data.itemsLvl35, data.itemsLvl39, data.itemsLvl43, data.itemsLvl47};
    for (int index = 0; index < kMilestoneCount; ++index) {
        itemsLvl[index] = saved[static_cast<std::size_t>(index)];
        CheckAchievement(itemsLvl[index], MilestoneOf(index));
    }
    merges = data.merges;
    // Runs before the completed flags are restored below, because CheckQuest skips completed
    // quests. With the flags set first, a claimed quest would keep the 0 left by the reset.
    CheckQuest(merges, QuestType::MERGE);
    videos = data.videos;
    CheckQuest(videos, QuestType::VIDEO);
    // Stands when the saved date is empty or unreadable: the restored counts are then treated as
    // today's and last until the next local day.
    lastDay = LocalNow();
    if (!data.day.empty()) {
        if (const auto read = engine::parse_general_date_time(data.day, GoalsDateCulture())) {
            lastDay = *read;
        } else {
            engine().log().warning("AchievementManager: the last daily reset \"" + data.day +
                                   "\" is not a date; counting today from now");
        }
    }
    // From here on SaveData may write and a resume may roll the day over.
    isLoaded = true;
    // Ids are positions in the authored lists; one past their end (a save from a longer list)
    // names no goal and is left out.
    for (const std::int32_t id : data.aCompleted) {
        if (id >= 0 && static_cast<std::size_t>(id) < achievements.size()) {
            achievements[static_cast<std::size_t>(id)].completed = true;
        }
    }
    for (const std::int32_t id : data.qCompleted) {
        if (id >= 0 && static_cast<std::size_t>(id) < quests.size()) {
            quests[static_cast<std::size_t>(id)].completed = true;
        }
    }
    gemsObtained = static_cast<double>(data.gemsObtained);
    gemsSpended = static_cast<double>(data.gemsSpended);
}

AchievementManager::UserData AchievementManager::CollectUserData() const {
    UserData data;
    // Pointers to the record's fields in milestone order, so that the loop can fill twelve
    // separately named fields by index, mirroring the array in ApplyRecord.
    std::uint32_t* const counters[kMilestoneCount] = {
        &data.itemsLvl4,  &data.itemsLvl7,  &data.itemsLvl11, &data.itemsLvl15,
        &data.itemsLvl19, &data.itemsLvl23, &data.itemsLvl27, &data.itemsLvl31,
        &data.itemsLvl35, &data.itemsLvl39, &data.itemsLvl43, &data.itemsLvl47};
    for (int index = 0; index < kMilestoneCount; ++index) {
        *counters[index] = itemsLvl[index];
    }
    data.merges = merges;
    data.videos = videos;
    data.day = engine::format_general_date_time(lastDay, GoalsDateCulture());
    // A claim is stored as a bare position. Reordering the authored list would therefore move old
    // claims to other goals, while appending at its end leaves them in place.
    for (const Achievement& achievement : achievements) {
        if (achievement.completed) {
            data.aCompleted.push_back(achievement.id);
        }
    }
    for (const Quest& quest : quests) {
        if (quest.completed) {
            data.qCompleted.push_back(quest.id);
        }
    }
    data.gemsObtained = static_cast<float>(static_cast<double>(gemsObtained));
    data.gemsSpended = static_cast<float>(static_cast<double>(gemsSpended));
    return data;
}

void AchievementManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset counters must never overwrite stored progress
    }
    DataManager::SaveUserData(CollectUserData());
}
