// The upgrades and boosts manager: the boosts' countdowns on the routine host, feeding and
// levelling the upgrades, the combined multipliers, and the save record.
// "Bono" (bonus) is kept on purpose: the save record's key is "BonoManager+UserData".
#include "game/economy/bono_manager.h"

#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/core/routine_host.h"
#include "game/economy/board_queries.h"
#include "game/economy/reward_menu_ui.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

using UpgradeType = BonoManager::UpgradeType;

// Each name's position is its enumeration value, and both conversions below rely on that, so a new
// or moved type must change this table and the enumeration together.
constexpr std::array<std::string_view, BonoManager::kUpgradeTypeCount> kTypeNames{
    "Speed", "Earning", "Offline", "Discount"};

constexpr std::string_view kNoBoost = "No existe este tipo de boost";

RewardMenuUI::RewardType RewardFor(UpgradeType type) {
    switch (type) {
    case UpgradeType::Speed:
        return RewardMenuUI::RewardType::SpeedMultiplier;
    case UpgradeType::Earning:
        return RewardMenuUI::RewardType::EarningsMultiplier;
    case UpgradeType::Offline:
        return RewardMenuUI::RewardType::OfflineMultiplier;
    case UpgradeType::Discount:
        break;
    }
    // Discount breaks out to this return, which also gives a value outside the enumeration a
    // defined result.
    return RewardMenuUI::RewardType::DiscountMultiplier;
}

// "x" and the factor in the shortest form that reads back to the same float ("x1.5", "x2"),
// with the decimal separator of the culture numbers are shown in.
std::string MultiplierText(float factor) {
    char digits[32];
    // The characters come without a terminating zero, so the string is built from the range up to
    // the returned end.
    const auto end = std::to_chars(digits, digits + sizeof digits, factor).ptr;
    std::string number(digits, end);
    const Magnitudes* magnitudes = Magnitudes::Instance();
    // Only a fractional factor has a point to replace: with a comma as separator 1.5 reads "x1,5",
    // while 2 stays "x2". Without the Magnitudes manager the point remains.
    if (const auto point = number.find('.'); point != std::string::npos && magnitudes != nullptr) {
        number.replace(point, 1, magnitudes->culture().decimal_separator);
    }
    return "x" + number;
}

} // namespace

// The range is tested before the table is indexed, because a cast from an integer can carry a
// value such as 7, which comes back as "7".
std::string BonoManager::UpgradeTypeName(UpgradeType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index >= 0 && index < kUpgradeTypeCount) {
        return std::string(kTypeNames[static_cast<std::size_t>(index)]);
    }
    return std::to_string(index);
}

// The match is exact, including case; a name that is not in the table gives nullopt rather than a
// default type.
std::optional<UpgradeType> BonoManager::ParseUpgradeType(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) {
            return static_cast<UpgradeType>(i);
        }
    }
    return std::nullopt;
}

BonoManager::~BonoManager() {
    // The countdowns live on the routine host and refer to this manager. When the game's scene
    // has gone first (the program quitting), its host took them along: nothing is missing.
    RoutineHost* host = RoutineHost::Instance();
    for (Boost& boost : boosts) {
        if (boost.co_time && host != nullptr) {
            host->StopRoutine(boost.co_time);
        }
        boost.co_time = {};
    }
}

// Replaces the whole table, levels included; the saved levels are applied later, over the zeros
// that ResetData writes.
void BonoManager::SetUpgrades(std::vector<Upgrade> authored) {
    upgrades = std::move(authored);
}

float BonoManager::speedMultiplier() {
    const BonoManager* manager = Instance();
    return manager != nullptr ? manager->speedMultiplier_ : 0.0f;
}

float BonoManager::earningsMultiplier() {
    const BonoManager* manager = Instance();
    return manager != nullptr ? manager->earningsMultiplier_ : 0.0f;
}

float BonoManager::discountMultiplier() {
    const BonoManager* manager = Instance();
    return manager != nullptr ? manager->discountMultiplier_ : 0.0f;
}

float BonoManager::offlineMultiplier() {
    const BonoManager* manager = Instance();
    return manager != nullptr ? manager->offlineMultiplier_ : 0.0f;
}

void BonoManager::onStart() {
    // Earlier subscriptions are dropped first, so that a repeated start does not save or load
    // twice per store event.
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
    }
    ResetData();
}

void BonoManager::ResetData() {
    // The countdowns are stopped before the list is replaced, since the list holds the only
    // handles to them.
    for (Boost& boost : boosts) {
        StopCountdown(boost);
    }
    boosts = {Boost{UpgradeType::Earning, 1.0f, kEarningBoost, 0, {}},
              Boost{UpgradeType::Speed, 1.0f, kSpeedBoost, 0, {}}};
    for (Upgrade& upgrade : upgrades) {
        upgrade.level = 0;
        upgrade.itemsAdded = 0;
    }
    // Cleared before the multipliers are announced, so a save requested by a listener of this
    // reset is ignored by SaveData.
    isLoaded = false;
    CheckAll();
}

void BonoManager::CheckAll() {
    for (const UpgradeType type :
         {UpgradeType::Discount, UpgradeType::Earning, UpgradeType::Speed, UpgradeType::Offline}) {
        CheckMultiplier(type);
    }
}

// Upgrade and boost add up rather than multiply: a speed upgrade of 1.5 with the boost of 2
// running gives 0.5 + 2 = 2.5, and with the boost idle 0.5 + 1 = 1.5. The event is published on
// every call, even when the value comes out the same.
void BonoManager::CheckMultiplier(UpgradeType type) {
    switch (type) {
    case UpgradeType::Speed:
        speedMultiplier_ = (UpgradeMultiplier(type) - 1.0f) + BoostMultiplier(type);
        break;
    case UpgradeType::Earning:
        earningsMultiplier_ = (UpgradeMultiplier(type) - 1.0f) + BoostMultiplier(type);
        break;
    case UpgradeType::Offline:
        // Offline and Discount have no entry in the boost list, so asking for their boost factor
        // would only log an error.
        offlineMultiplier_ = UpgradeMultiplier(type);
        break;
    case UpgradeType::Discount:
        discountMultiplier_ = UpgradeMultiplier(type);
        break;
    }
    onMultiplierChanged.publish(type);
}

// The pointer leads into the list itself and must not be kept across anything that can replace the
// list, such as ResetData or a published event.
BonoManager::Boost* BonoManager::GetBoost(UpgradeType type) {
    const auto found = std::find_if(boosts.begin(), boosts.end(),
                                    [type](const Boost& boost) { return boost.type == type; });
    return found != boosts.end() ? &*found : nullptr;
}

BonoManager::Boost* BonoManager::BoostOrLog(UpgradeType type) {
    Boost* boost = GetBoost(type);
    if (boost == nullptr) {
        engine().log().error(std::string(kNoBoost) + ": " + UpgradeTypeName(type));
    }
    return boost;
}

// An idle boost starts with 150 seconds, a running one below the cap gains 150 more (1799 becomes
// 1949), and one at 1800 or above keeps its time and its present countdown.
void BonoManager::StartBoost(UpgradeType type) {
    Boost* boost = BoostOrLog(type);
    if (boost == nullptr) {
        return;
    }
    boost->multiplier = boost->activeMultiplier;
    if (boost->timeLeft <= 0) {
        boost->timeLeft += kBoostSeconds;
        // Published before CheckMultiplier: a listener already finds the new time left, but the
        // combined factor still has its former value until onMultiplierChanged follows.
        onBoostStarted.publish(type);
    } else if (!canBoost(type)) {
        CheckMultiplier(type);
        return;
    } else {
        boost->timeLeft += kBoostSeconds;
        onBoostUpdated.publish(type);
    }
    // A listener may have started or ended boosts: find it again rather than trust the pointer.
    CheckBoost(GetBoost(type));
    CheckMultiplier(type);
}

bool BonoManager::canBoost(UpgradeType type) {
    const Boost* boost = BoostOrLog(type);
    return boost != nullptr && boost->timeLeft < kBoostCap;
}

float BonoManager::BoostMultiplier(UpgradeType type) {
    const Boost* boost = BoostOrLog(type);
    return boost != nullptr ? boost->multiplier : 1.0f;
}

bool BonoManager::inBoost(UpgradeType type) {
    const Boost* boost = BoostOrLog(type);
    return boost != nullptr && boost->inBoost();
}

int BonoManager::BoostTimeLeft(UpgradeType type) {
    const Boost* boost = BoostOrLog(type);
    return boost != nullptr ? boost->timeLeft : 0;
}

// The handle is cleared even when there is no host to stop it on, so a set handle always means a
// countdown not yet dealt with here.
void BonoManager::StopCountdown(Boost& boost) {
    if (boost.co_time) {
        if (RoutineHost* host = RoutineHost::Required(engine())) {
            host->StopRoutine(boost.co_time);
        }
        boost.co_time = {};
    }
}

void BonoManager::CheckBoost(Boost* boost) {
    if (boost == nullptr) {
        engine().log().error(std::string(kNoBoost));
        return;
    }
    // The old countdown has to go before a new one starts; two running on the same boost would use
    // up its time twice as fast.
    StopCountdown(*boost);
    if (boost->timeLeft > 0) {
        if (RoutineHost* host = RoutineHost::Required(engine())) {
            const UpgradeType type = boost->type;
            const engine::RoutineHandle handle = host->StartRoutine(BoostTimer(type));
            // Its first step has run already and may, in principle, have touched the list.
            if (Boost* started = GetBoost(type)) {
                started->co_time = handle;
            }
        }
    }
}

// Looks the boost up by type on each pass, since the list may have been replaced during the wait.
// From 2 seconds left it goes to 1 and waits, to 0 and waits, and the third pass ends the boost,
// so the waits add up to the time it started with.
engine::Routine BonoManager::BoostTimer(UpgradeType type) {
    while (true) {
        Boost* boost = GetBoost(type);
        if (boost == nullptr) {
            engine().log().error(std::string(kNoBoost));
            co_return;
        }
        if (boost->timeLeft <= 0) {
            // Cleared before EndBoost, which would otherwise have the host stop the very routine
            // that is executing this line.
            boost->co_time = {};
            EndBoost(boost);
            co_return;
        }
        boost->timeLeft -= 1;
        co_await engine::wait_seconds(1.0);
    }
}

void BonoManager::EndBoost(Boost* boost) {
    if (boost == nullptr) {
        engine().log().error(std::string(kNoBoost));
        return;
    }
    // The type is copied because listeners of the events below may replace the list that the
    // pointer leads into. The boost is fully idle before either event goes out.
    const UpgradeType type = boost->type;
    boost->multiplier = 1.0f;
    boost->timeLeft = 0;
    StopCountdown(*boost);
    CheckMultiplier(type);
    onBoostEnded.publish(type);
}

BonoManager::Upgrade* BonoManager::FindUpgrade(UpgradeType type) {
    const auto found =
        std::find_if(upgrades.begin(), upgrades.end(),
                     [type](const Upgrade& upgrade) { return upgrade.type == type; });
    return found != upgrades.end() ? &*found : nullptr;
}

const BonoManager::Upgrade* BonoManager::GetUpgrade(UpgradeType type) const {
    // The cast only shares the search: FindUpgrade changes nothing, and the result is handed out
    // as const again.
    return const_cast<BonoManager*>(this)->FindUpgrade(type);
}

float BonoManager::UpgradeMultiplier(UpgradeType type) const {
    const Upgrade* upgrade = GetUpgrade(type);
    return upgrade != nullptr ? upgrade->multiplier() : 1.0f;
}

bool BonoManager::AddItemToUpgrade(UpgradeType type, BoardPiece* piece) {
    Upgrade* upgrade = FindUpgrade(type);
    // The null tests come first because the later conditions read through both pointers; the
    // amount and level tables are consulted only for an upgrade that can still rise.
    if (piece == nullptr || upgrade == nullptr || !upgrade->canUpgrade() ||
        upgrade->itemsAdded >= upgrade->itemAmount() ||
        piece->pieceLevel() != upgrade->itemLevel()) {
        return false;
    }
    // The piece leaves before Feed publishes, so a listener calling UpgradeAvailable does not
    // count it both on the board and as fed.
    piece->RemoveFromBoard();
    Feed(*upgrade);
    return true;
}

// With 3 plants asked for and 2 fed, this one resets the count to 0 and raises the level by one;
// the multiplier and level-up events and the popup then precede the two item events, which follow
// every feeding.
void BonoManager::Feed(Upgrade& upgrade) {
    const UpgradeType type = upgrade.type;
    upgrade.itemsAdded += 1;
    if (upgrade.itemsAdded >= upgrade.itemAmount()) {
        upgrade.itemsAdded = 0;
        upgrade.level += 1;
        // Read before any event is published, so the popup shows the factor this level-up reached
        // whatever the listeners do.
        const float reached = upgrade.multiplier();
        CheckMultiplier(type);
        onUpgradeLeveled.publish(type);
        if (RewardMenuUI* popup = RewardMenuUI::Required(engine())) {
            popup->OpenReward(RewardFor(type), MultiplierText(reached));
        }
    }
    onUpgradeAddedItem.publish(type);
    onItemAdded.publish();
}

bool BonoManager::UpgradeAvailable() const {
    const BoardQueries* queries = board.get();
    for (const Upgrade& upgrade : upgrades) {
        if (!upgrade.canUpgrade()) {
            continue;
        }
        const int onBoard =
            queries != nullptr ? queries->GetAmountOfItemsLevel(upgrade.itemLevel()) : 0;
        // Plants already fed count towards the need: with 4 asked for and 1 fed, 3 on the board
        // are enough.
        if (onBoard + upgrade.itemsAdded >= upgrade.itemAmount()) {
            return true;
        }
    }
    return false;
}

void BonoManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void BonoManager::ApplyRecord(const UserData& data) {
    for (const UserData::BoostData& saved : data.boosts) {
        Boost* boost = GetBoost(static_cast<UpgradeType>(saved.type));
        if (boost == nullptr) {
            continue;
        }
        boost->timeLeft = std::max(saved.timeLeft, 0);
        // The record stores only the time left, so the factor is derived from it.
        boost->multiplier = boost->timeLeft > 0 ? boost->activeMultiplier : 1.0f;
        // Called for a time of 0 as well, since it also stops a countdown still running from
        // before the load.
        CheckBoost(boost);
    }
    for (const UserData::UpgradeData& saved : data.upgrades) {
        Upgrade* upgrade = FindUpgrade(static_cast<UpgradeType>(saved.type));
        if (upgrade == nullptr) {
            continue;
        }
        // The table may have shrunk since the save: the level is kept inside it, and the plants
        // fed below what the level asks for, so the upgrade can always go on.
        const int level = std::clamp(saved.level, 0, upgrade->LastLevel());
        if (level != saved.level) {
            engine().log().warning("The saved level " + std::to_string(saved.level) +
                                   " of the upgrade " + UpgradeTypeName(upgrade->type) +
                                   " is outside its table: level " + std::to_string(level) +
                                   " is used");
        }
        // Set before the next line, because itemAmount reads the table at the current level. If
        // that level asks for 3 plants, a saved count of 3 becomes 2, and one more feeding
        // completes it.
        upgrade->level = level;
        upgrade->itemsAdded = std::clamp(saved.amount, 0, std::max(upgrade->itemAmount() - 1, 0));
    }
    // Set before the announcement, so a listener that triggers a save has the loaded state
    // written.
    isLoaded = true;
    CheckAll();
}

void BonoManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset state must never overwrite a stored one
    }
    UserData data;
    for (const Boost& boost : boosts) {
        data.boosts.push_back({static_cast<std::int32_t>(boost.type), boost.timeLeft});
    }
    for (const Upgrade& upgrade : upgrades) {
        data.upgrades.push_back(
            {static_cast<std::int32_t>(upgrade.type), upgrade.level, upgrade.itemsAdded});
    }
    DataManager::SaveUserData(data);
}
