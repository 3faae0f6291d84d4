// The boot order table: wallet, catalogue, upgrades, ads, the daily video allowance, audio,
// language, options, menus and panels, the player profile, the shop, the achievements and
// quests, the leaderboards, the notifications, the tutorials, then the save-data store.
#include "game/assembly/boot_order.h"

#include "game/board/items_manager.h"
#include "game/core/data_manager.h"
#include "game/economy/bono_manager.h"
#include "game/economy/gold_manager.h"
#include "game/goals/achievement_manager.h"
#include "game/notifications/notifications_manager.h"
#include "game/ranking/leaderboard_manager.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/shop/shop_manager.h"
#include "game/social/server_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial_scripts/scripted_tutorial.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/resource_manager.h"

#include <array>

namespace {

// Gives the plain managers creators of one signature: create<GoldManager> fits the function
// pointer in ManagerEntry because the unique_ptr<T> converts to the base pointer. T must derive
// from VelmoraSingleton and be constructible from the engine alone.
template <typename T> std::unique_ptr<VelmoraSingleton> create(engine::Engine& engine) {
    return std::make_unique<T>(engine);
}

// TutorialManager takes its scripts as a second argument, so create<T> does not fit it. The
// scripts are made when its row is reached, after the fifteen managers above it exist.
std::unique_ptr<VelmoraSingleton> createTutorials(engine::Engine& engine) {
    return std::make_unique<TutorialManager>(engine, MakeTutorialScripts(engine));
}

// A row's position is its place in the order: GameAssembly::create walks the table from the top,
// and build_boot_scene passes the managers on in that same sequence. The array's size is deduced,
// so a new manager needs one row and no count to update.
constexpr std::array entries{
    ManagerEntry{"GoldManager", create<GoldManager>},
    ManagerEntry{"ItemsManager", create<ItemsManager>},
    ManagerEntry{"BonoManager", create<BonoManager>},
    ManagerEntry{"AdsManager", create<AdsManager>},
    ManagerEntry{"GoogleAdsManager", create<GoogleAdsManager>},
    ManagerEntry{"DailyRewardManager", create<DailyRewardManager>},
    ManagerEntry{"AudioManager", create<AudioManager>},
    ManagerEntry{"LanguageManager", create<LanguageManager>},
    ManagerEntry{"OptionsManager", create<OptionsManager>},
    ManagerEntry{"ResourceManager", create<ResourceManager>},
    ManagerEntry{"ServerManager", create<ServerManager>},
    ManagerEntry{"ShopManager", create<ShopManager>},
    ManagerEntry{"AchievementManager", create<AchievementManager>},
    ManagerEntry{"LeaderboardManager", create<LeaderboardManager>},
    ManagerEntry{"NotificationsManager", create<NotificationsManager>},
    ManagerEntry{"TutorialManager", createTutorials},
    ManagerEntry{"DataManager", create<DataManager>},
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const ManagerEntry> boot_order() {
    return entries;
}
