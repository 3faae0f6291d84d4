#include "apps/florimbo-sim/sim_player.h"

#include "engine/device/device_id.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/storage/local_store.h"
#include "engine/storage/record.h"
#include "engine/storage/store_opening.h"
#include "engine/ui/button.h"
#include "game/assembly/boost_screens.h"
#include "game/assembly/game_assembly.h"
#include "game/assembly/reward_screens.h"
#include "game/automation/script_runner.h"
#include "game/backend/backend_client.h"
#include "game/backend/no_backend.h"
#include "game/board/catalogue.h"
#include "game/board/game_manager.h"
#include "game/board/holder.h"
#include "game/board/item.h"
#include "game/board/items_manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/goals/achievement_manager.h"
#include "game/goals/achievements_menu_ui.h"
#include "game/rewards/bonus_controller.h"
#include "game/ui/menu_buttons_controller.h"
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace sim {

namespace {

// The device clock of every simulated first start: a Wednesday morning, so the first night and
// the day rollover come within the first day.
constexpr std::string_view kFirstStart = "clock 2024-05-01T09:00:00Z";

double BalanceOf(CoinType type) {
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        return 0.0;
    }
    for (const GoldManager::CoinData& coin : wallet->GetCoins()) {
        if (coin.type == type) {
            return coin.hidden_value;
        }
    }
    return 0.0;
}

double ShownBalanceOf(CoinType type) {
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr) {
        return 0.0;
    }
    for (const GoldManager::CoinData& coin : wallet->GetCoins()) {
        if (coin.type == type) {
            return coin.value;
        }
    }
    return 0.0;
}

class SimulatedPlayer {
public:
    SimulatedPlayer(const PlayerSpec& spec, engine::Engine& engine, ScriptRunner& runner,
                    std::vector<Sample>& samples, const std::function<void(double)>& progress)
        : spec_(spec), policy_(spec.policy), engine_(engine), runner_(runner), samples_(samples),
          progress_(progress), choices_(spec.seed ^ 0x5eed5eedu) {
        if (!spec.transcript.empty()) {
            transcript_.open(spec.transcript);
        }
    }

    void Play() {
        Do(kFirstStart);
        Do("dev scene Game");
        // The balance is measured on the game as it plays after its tutorials (which lock the
        // board and hold back the free boxes while they run); a new player spends about ten
        // seconds of play in the first.
        Do("dev tutorial done");
        if (BonoManager* bono = BonoManager::Instance()) {
            boostCounter_ =
                bono->onBoostStarted.connect([this](BonoManager::UpgradeType) { ++boosts_; });
        }
        playStart_ = engine_.time().time;
        const double total = spec_.hours * 3600.0;
        Record();
        while (Now() < total && !runner_.Finished()) {
            const double sessionEnd = Play_() + Draw(policy_.sessionMin, policy_.sessionMax);
            rouletteSpun_ = false;
            while (Play_() < sessionEnd && Now() < total && !runner_.Finished()) {
                Step();
            }
            if (Now() >= total) {
                break;
            }
            Leave(std::min(Draw(policy_.awayMin, policy_.awayMax), total - Now()));
        }
        EndWait();
        Record(true);
    }

private:
    double Play_() const { return engine_.time().time - playStart_; }
    double Now() const { return Play_() + away_; }
    double Draw(double low, double high) {
        return low >= high ? low : std::uniform_real_distribution<double>(low, high)(choices_);
    }

    // One command, as a script line; its answer is not needed (an error means the offer was
    // not there, which the next look sees).
    void Do(std::string_view line) {
        if (transcript_.is_open()) {
            transcript_ << line << "\n";
        }
        runner_.Execute(line);
    }

    // A button by the name the game's assembly gives it, so that a renamed button cannot
    // silently leave an offer untaken.
    void Tap(std::string_view button) { Do("tap " + std::string(button)); }

    void Step() {
        ClosePanels();
        bool acted = false;
        if (policy_.buys) {
            acted |= Merge();
        }
        if (policy_.upgrades) {
            acted |= FeedUpgrades();
        }
        bool canBuy = false;
        if (policy_.buys) {
            canBuy = Buy(acted);
        }
        if (policy_.videos) {
            TakeVideos();
        }
        if (policy_.claims) {
            ClaimGoals();
        }
        const double before = Play_();
        char line[48];
        std::snprintf(line, sizeof line, "wait %.3f", policy_.step);
        Do(line);
        const double elapsed = Play_() - before;
        if (!canBuy && !acted) {
            currentWait_ += elapsed;
            waiting_ += elapsed;
        }
        if (Now() >= nextSample_) {
            Record();
        }
    }

    // Panels that come by themselves (a level rise, a new plant, a reward) are closed at once,
    // also those queued behind them that open as the one in front closes; `keep` stays open (the
    // screen the player is using).
    void ClosePanels(std::string_view keep = {}) {
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<std::string> closes = CloseButtonsOfOpenPanels(keep);
            if (closes.empty()) {
                return;
            }
            for (const std::string& close : closes) {
                Do("tap " + close);
            }
        }
        // A screen whose button did not close it goes with the back key, as a player would
        // close it: a screen left open would hold the board still for the rest of the run.
        for (int press = 0; press < kRounds && !CloseButtonsOfOpenPanels(keep).empty(); ++press) {
            Do("back");
        }
    }

    static std::vector<std::string> CloseButtonsOfOpenPanels(std::string_view keep) {
        std::vector<std::string> closes;
        const MenuButtonsController* panels = MenuButtonsController::Instance();
        if (panels == nullptr || !panels->isSomePanelOpened()) {
            return closes;
        }
        for (const MenuButtonsController::Menu& menu : panels->panels) {
            if (menu.menu == nullptr || !panels->isPanelOpened(menu.type) || menu.type == keep) {
                continue;
            }
            // The level screen pays its reward and opens its cells through its own button, the
            // new plant's screen closes through its Continue, the speed screen's button carries
            // the name its tutorial points at; the others close through their frame's.
            if (menu.type == "Level") {
                closes.emplace_back("LevelClose");
            } else if (menu.type == "Unlock") {
                closes.emplace_back("UnlockContinue");
            } else if (menu.type == "Speed") {
                closes.emplace_back(boost_screens::kCloseSpeed);
            } else {
                closes.push_back(menu.menu->name() + "Close");
            }
        }
        return closes;
    }

    static bool PlantTakesTouch(const GameManager& board, int cell) {
        const std::vector<Holder*>& holders = board.getHolders();
        const auto index = static_cast<std::size_t>(cell);
        return index < holders.size() && holders[index]->item != nullptr &&
               holders[index]->item->interactable;
    }

    // Merges every pair of equal plants on the board, lowest first.
    bool Merge() {
        bool merged = false;
        for (int guard = 0; guard < 64; ++guard) {
            const GameManager* board = GameManager::Instance();
            const ItemsManager* items = ItemsManager::Instance();
            if (board == nullptr || items == nullptr) {
                return merged;
            }
            const std::vector<AutomationCell> cells = board->Cells();
            std::optional<std::pair<int, int>> pair;
            int pairLevel = 0;
            for (std::size_t a = 0; a < cells.size(); ++a) {
                const int level = cells[a].plantLevel;
                if (!cells[a].unlocked || level == 0 || level >= items->maxMergeLevel() ||
                    (pair && level >= pairLevel)) {
                    continue;
                }
                for (std::size_t b = a + 1; b < cells.size(); ++b) {
                    if (cells[b].unlocked && cells[b].plantLevel == level) {
                        pair = std::pair{cells[a].id, cells[b].id};
                        pairLevel = level;
                        break;
                    }
                }
            }
            if (!pair) {
                return merged;
            }
            // A plant that has just come out of its box is still growing in and takes no touch
            // yet: the player waits for it instead of dragging at it in vain.
            if (!PlantTakesTouch(*board, pair->first) || !PlantTakesTouch(*board, pair->second)) {
                Do("wait 0.1");
                continue;
            }
            Do("drag cell:" + std::to_string(pair->first) +
               " cell:" + std::to_string(pair->second));
            merged = true;
            ClosePanels();
        }
        return merged;
    }

    // Feeds a plant into an upgrade when the board holds one of the level it wants and that
    // level is at most one above the level the shop sells (two of those make it), so that the
    // feeding never eats the plants on their way to the next merge level.
    bool FeedUpgrades() {
        const BonoManager* bono = BonoManager::Instance();
        const GameManager* board = GameManager::Instance();
        const ItemsManager* items = ItemsManager::Instance();
        if (bono == nullptr || board == nullptr || items == nullptr) {
            return false;
        }
        bool fed = false;
        for (int type = 0; type < BonoManager::kUpgradeTypeCount; ++type) {
            const auto kind = static_cast<BonoManager::UpgradeType>(type);
            const BonoManager::Upgrade* upgrade = bono->GetUpgrade(kind);
            if (upgrade == nullptr || !upgrade->canUpgrade() ||
                upgrade->itemLevel() > items->buyJumpMergeLevel() + 1) {
                continue;
            }
            for (const AutomationCell& cell : board->Cells()) {
                if (cell.unlocked && cell.plantLevel == upgrade->itemLevel()) {
                    Do("dev feed " + BonoManager::UpgradeTypeName(kind) +
                       " cell:" + std::to_string(cell.id));
                    fed = true;
                    break;
                }
            }
        }
        return fed;
    }

    // Buys what the shop button sells while there is gold and room; when the board is full and
    // nothing merges, the lowest plant below the shop's level goes to the bin. Whether something
    // could be bought.
    bool Buy(bool& acted) {
        bool bought = false;
        for (int guard = 0; guard < 32; ++guard) {
            GameManager* board = GameManager::Instance();
            if (board == nullptr) {
                return bought;
            }
            const ItemsManager::Item* item = board->GetBuyItem();
            if (item == nullptr) {
                return bought;
            }
            // The buy button sells its plant for its list price, also while the plant is the
            // free offer (that one is taken through its badge, for a video).
            const bool affordable =
                item->isGem() ? ShownBalanceOf(CoinType::Gems) >= item->gemsPrice
                              : ShownBalanceOf(CoinType::Gold) >=
                                    double(item->goldPrice) * BonoManager::discountMultiplier();
            if (!affordable) {
                return bought;
            }
            if (!board->SpaceAvailable() && !MakeRoom(item->mergeLevel)) {
                // Every plant is at the shop's level or above and none pairs: no purchase can
                // merge any more. A player who takes the videos frees a cell for the boxes of
                // the bonus and the roulette, whose plants stand higher and can pair.
                if (policy_.videos) {
                    MakeRoom(std::numeric_limits<int>::max());
                }
                return bought;
            }
            // The last free cell goes to a purchase only when the purchase pairs or a plant
            // below the shop's level can make room after it; else it is kept for those boxes.
            if (policy_.videos && FreeCells() <= 1 && !HasPlantOf(item->mergeLevel) &&
                !MakeRoom(item->mergeLevel)) {
                return bought;
            }
            const int before = item->timesBought;
            Do("tap ItemGeneratorButton");
            if (item->timesBought == before) {
                return bought; // the shop refused: nothing more to do this look
            }
            bought = true;
            acted = true;
            EndWait();
            Merge();
        }
        return bought;
    }

    static int FreeCells() {
        int free = 0;
        for (const AutomationCell& cell : GameManager::Instance()->Cells()) {
            free += cell.unlocked && cell.plantLevel == 0 && cell.boxLevel == 0 ? 1 : 0;
        }
        return free;
    }

    static bool HasPlantOf(int level) {
        for (const AutomationCell& cell : GameManager::Instance()->Cells()) {
            if (cell.unlocked && cell.plantLevel == level) {
                return true;
            }
        }
        return false;
    }

    // Sends the lowest plant below `shopLevel` to the bin when no pair merges.
    bool MakeRoom(int shopLevel) {
        const GameManager* board = GameManager::Instance();
        std::optional<int> lowest;
        int lowestLevel = shopLevel;
        for (const AutomationCell& cell : board->Cells()) {
            if (cell.unlocked && cell.plantLevel > 0 && cell.plantLevel < lowestLevel) {
                lowest = cell.id;
                lowestLevel = cell.plantLevel;
            }
        }
        if (!lowest) {
            return false;
        }
        Do("drag cell:" + std::to_string(*lowest) + " bin");
        ClosePanels();
        return GameManager::Instance() != nullptr && GameManager::Instance()->SpaceAvailable();
    }

    // The bonus pickup, the boosts and the roulette, each for a video.
    void TakeVideos() {
        if (const BonusController* bonus = BonusController::Instance();
            bonus != nullptr && bonus->isShown()) {
            Do("tap BonusPickup");
            Do("ad complete");
            Tap(boost_screens::kBonusVideo);
            ClosePanels();
        }
        if (BonoManager* bono = BonoManager::Instance();
            bono != nullptr && !bono->inBoost(BonoManager::UpgradeType::Speed)) {
            Do("dev panel Speed");
            Do("ad complete");
            Tap(boost_screens::kSpeedVideo);
            ClosePanels();
        }
        if (policy_.roulette && !rouletteSpun_) {
            rouletteSpun_ = true;
            Do("dev panel Roullete");
            Do("ad complete");
            Tap(reward_screens::kRoulleteVideo);
            Do("wait 6");
            ClosePanels();
        }
    }

    // When the Achievements button shows its marker, the player opens the screen and claims
    // every goal that can be claimed: the daily quests at the top of the list, then the
    // achievements, scrolling down to the cards out of view, closing each reward pop-up.
    void ClaimGoals() {
        const AchievementManager* goals = AchievementManager::Instance();
        if (goals == nullptr ||
            (!goals->IsAchivementToBeCompleted() && !goals->IsQuestToBeCompleted())) {
            return;
        }
        Do("tap AchievementsButton");
        constexpr int kScrollSteps = 10;
        // The list keeps where it was scrolled to: the sweep starts from its top.
        for (int step = 0; step <= kScrollSteps; ++step) {
            char line[48];
            std::snprintf(line, sizeof line, "scroll GoalsList %.1f", double(step) / kScrollSteps);
            Do(line);
            ClaimShownGoals();
            if (!goals->IsAchivementToBeCompleted() && !goals->IsQuestToBeCompleted()) {
                break;
            }
        }
        ClosePanels();
    }

    // Claims the claimable goals whose cards are in view; a card moves on to its next tier
    // after a claim, which may be claimable too.
    void ClaimShownGoals() {
        const AchievementManager* goals = AchievementManager::Instance();
        for (const auto& quest : goals->quests) {
            ClaimOnCard(std::string(AchievementsMenuUI::kQuestClaim) +
                            std::string(AchievementManager::QuestTypeName(quest.type)),
                        quest);
        }
        for (const auto& [type, tiers] : goals->achievementsDictionary) {
            const std::string button = std::string(AchievementsMenuUI::kAchievementClaim) +
                                       std::string(AchievementManager::AchievementTypeName(type));
            for (const AchievementManager::Achievement* tier : tiers) {
                ClaimOnCard(button, *tier);
            }
        }
    }

    template <typename Goal> void ClaimOnCard(const std::string& button, const Goal& goal) {
        if (goal.completed || !goal.canBeCompleted()) {
            return;
        }
        const engine::Node* node = engine_.scenes().find(button);
        const auto* clickable =
            node != nullptr ? node->get_component<engine::ui::Button>() : nullptr;
        if (clickable == nullptr || !clickable->interactable()) {
            return; // out of view, or the card shows a lower tier first
        }
        Do("tap " + button);
        if (goal.completed) {
            ++claims_;
            claimedGems_ += goal.reward;
        }
        ClosePanels("Achievements");
    }

    // The player puts the game away for `seconds` of the device clock and comes back to the
    // offline panel.
    void Leave(double seconds) {
        Do("pause");
        char line[48];
        std::snprintf(line, sizeof line, "clock +%.0f", seconds);
        Do(line);
        away_ += std::floor(seconds);
        Do("resume");
        Do("wait 0.5");
        if (policy_.videos) {
            Do("ad complete");
            Tap(reward_screens::kOfflineVideo);
        }
        Tap(reward_screens::kOfflineCollect);
        ClosePanels();
        Record();
    }

    void EndWait() {
        longestWait_ = std::max(longestWait_, currentWait_);
        currentWait_ = 0.0;
    }

    void Record(bool last = false) {
        Sample sample;
        sample.time = Now();
        sample.play = Play_();
        sample.gold = BalanceOf(CoinType::Gold);
        sample.gems = BalanceOf(CoinType::Gems);
        if (const GoldManager* wallet = GoldManager::Instance()) {
            sample.level = wallet->GetLevel();
            sample.goldEarned = wallet->GetGoldEarned();
        }
        if (const ItemsManager* items = ItemsManager::Instance()) {
            sample.mergeLevel = items->currMergeLevel;
            sample.levels = items->maxMergeLevel();
        }
        if (const GameManager* board = GameManager::Instance()) {
            sample.goldPerSecond = double(board->GetGoldPerSecond()) *
                                   BonoManager::earningsMultiplier() *
                                   BonoManager::speedMultiplier();
        }
        if (const BonoManager* bono = BonoManager::Instance()) {
            for (const BonoManager::Upgrade& upgrade : bono->GetUpgrades()) {
                sample.upgrades += upgrade.level;
            }
        }
        sample.boosts = boosts_;
        sample.claims = claims_;
        sample.claimedGems = claimedGems_;
        sample.waiting = waiting_;
        sample.longestWait = std::max(longestWait_, last ? 0.0 : currentWait_);
        if (!samples_.empty() && samples_.back().time == sample.time) {
            samples_.back() = sample;
        } else {
            samples_.push_back(sample);
        }
        nextSample_ = (std::floor(sample.time / spec_.sampleEvery) + 1.0) * spec_.sampleEvery;
        if (progress_) {
            progress_(std::min(1.0, sample.time / (spec_.hours * 3600.0)));
        }
    }

    const PlayerSpec& spec_;
    const Policy& policy_;
    engine::Engine& engine_;
    ScriptRunner& runner_;
    std::vector<Sample>& samples_;
    const std::function<void(double)>& progress_;
    std::mt19937 choices_;
    std::ofstream transcript_;
    engine::Connection boostCounter_;
    double playStart_ = 0.0;
    double away_ = 0.0;
    double waiting_ = 0.0;
    double currentWait_ = 0.0;
    double longestWait_ = 0.0;
    double nextSample_ = 0.0;
    int boosts_ = 0;
    int claims_ = 0;
    double claimedGems_ = 0.0;
    bool rouletteSpun_ = false;
};

} // namespace

bool PlayOne(const PlayerSpec& spec, std::vector<Sample>& samples, std::string& error,
             const std::function<void(double)>& progress) {
    headless::HeadlessPlatform platform;
    engine::SeededRandom random(spec.seed);
    engine::Engine engine(platform, random);
    auto store = engine::open_store_setting_aside_corrupt(spec.dataDir / "store.db",
                                                          std::chrono::system_clock::now(), error);
    if (!store) {
        error = "the local store cannot be opened: " + error;
        return false;
    }
    // The price series' constants come from the title record, which replaces the catalogue's
    // once it is handed in; a first start without a backend would play the record's built-in
    // defaults. The player's store holds the record of the content played, as a device that
    // logged in earlier keeps the tuned one, so that the content's constants are what it plays.
    const auto catalogue = LoadCatalogue(spec.assets / kItemsFile, error);
    if (!catalogue) {
        return false;
    }
    ItemsManager::TitleData tuned;
    tuned.goldEarningBase = catalogue->constants.goldEarningBase;
    tuned.goldEarningExp = catalogue->constants.goldEarningExp;
    tuned.goldPriceBaseBase = catalogue->constants.goldPriceBaseBase;
    tuned.goldPriceBaseExp = catalogue->constants.goldPriceBaseExp;
    tuned.goldPriceExp = catalogue->constants.goldPriceExp;
    tuned.goldPriceBaseFirstItem = catalogue->constants.goldPriceBaseFirstItem;
    tuned.goldPriceExpFirstItem = catalogue->constants.goldPriceExpFirstItem;
    if (!store->set_string(engine::record_key<ItemsManager::TitleData>(),
                           engine::write_record(tuned))) {
        error = "the title record cannot be stored: " + store->last_error();
        return false;
    }
    engine.set_local_store(store.get());
    NoBackend network;
    engine.set_network(&network);
    std::string warning;
    BackendSettings settings;
    settings.device_id = engine::install_device_id(spec.dataDir, "florimbo-sim",
                                                   std::string("florimbo-sim"), warning);
    BackendClient client(engine.log(), network, settings);

    AssemblyOptions options;
    options.assets_dir = spec.assets;
    options.with_backend = false;
    auto game = GameAssembly::create(engine, options, error);
    if (!game) {
        return false;
    }
    game->boot();
    headless::VirtualClock clock(engine);
    clock.run_frames(1);
    Manager* boot = game->boot_object();
    if (boot == nullptr) {
        error = "the boot scene has no boot object";
        return false;
    }
    clock.run_until([&] { return boot->started(); }, 60.0);
    {
        ScriptRunner runner(
            engine, game.get(),
            ScriptRunnerHooks{[&clock](std::uint64_t count) { clock.run_frames(count); },
                              {},
                              ScriptPointer{[&platform](engine::Vector2 at) { platform.press(at); },
                                            [&platform](engine::Vector2 at) { platform.move(at); },
                                            [&platform] { platform.release(); }}});
        SimulatedPlayer player(spec, engine, runner, samples, progress);
        player.Play();
        engine.set_paused(true);
        engine.quit();
    }
    engine.set_network(nullptr);
    engine.set_local_store(nullptr);
    return true;
}

std::string CsvHeader() {
    return "time_s,play_s,gold,gold_per_second,gems,level,merge_level,upgrades,boosts,"
           "waiting_s,longest_wait_s,gold_earned,levels,claims,claimed_gems";
}

std::string CsvRow(const Sample& s) {
    char row[400];
    std::snprintf(row, sizeof row, "%.0f,%.1f,%.6g,%.6g,%.0f,%d,%d,%d,%d,%.1f,%.1f,%.6g,%d,%d,%.0f",
                  s.time, s.play, s.gold, s.goldPerSecond, s.gems, s.level, s.mergeLevel,
                  s.upgrades, s.boosts, s.waiting, s.longestWait, s.goldEarned, s.levels, s.claims,
                  s.claimedGems);
    return row;
}

bool ReadCsv(const std::filesystem::path& file, std::vector<Sample>& samples, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != CsvHeader()) {
        error = file.string() + ": line 1 is not the simulator's header";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        Sample s;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%d,%d,%d,%d,%lf,%lf,%lf,%d,%d,%lf",
                        &s.time, &s.play, &s.gold, &s.goldPerSecond, &s.gems, &s.level,
                        &s.mergeLevel, &s.upgrades, &s.boosts, &s.waiting, &s.longestWait,
                        &s.goldEarned, &s.levels, &s.claims, &s.claimedGems) != 15) {
            error = file.string() + ": line " + std::to_string(number) + " is not a sample";
            return false;
        }
        samples.push_back(s);
    }
    return true;
}

} // namespace sim
