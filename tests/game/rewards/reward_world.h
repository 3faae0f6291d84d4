// The board world of the board's tests with what the time-travel cards and the roulette reach:
// the rewarded videos, the daily allowance, the reward pop-up under the panel "Reward", and the
// screen of the rewards under test, registered as its panel. Header-only: only the rewards'
// tests include it.
#pragma once

#include "engine/ads/headless_ad_network.h"
#include "engine/ui/text.h"
#include "game/economy/reward_menu_ui.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/google_ads_manager.h"
#include "tests/game/board/board_world.h"

#include <string>

namespace rewards_testing {

struct RewardWorld {
    board_testing::BoardWorld world;
    engine::HeadlessAdNetwork& network =
        dynamic_cast<engine::HeadlessAdNetwork&>(world.t.engine.ads());
    GoogleAdsManager google{world.t.engine};
    AdsManager ads{world.t.engine};
    DailyRewardManager daily{world.t.engine};
    RewardMenuUI* popup = nullptr;
    engine::Node* screen = nullptr;

    // `panel`: the name the screen under test is registered by.
    explicit RewardWorld(const std::string& panel) {
        google.onAwake();
        ads.onAwake();
        daily.onAwake();
        google.onStart();
        ads.onStart();
        daily.onStart();
        world.Build();
        engine::Scene& scene = world.t.scene();
        engine::SceneTree::BuildScope build(scene.tree());
        engine::Node& reward = scene.create_node("RewardScreen"); // the controller hides it
        popup = &reward.add_component<RewardMenuUI>();
        popup->rewards = {{"Warp", "", RewardMenuUI::RewardType::Warp, 1.0f},
                          {"Gems", "", RewardMenuUI::RewardType::Gems, 1.0f},
                          {"Items", "", RewardMenuUI::RewardType::Items, 1.0f},
                          {"Earnings", "", RewardMenuUI::RewardType::Earnings, 1.0f},
                          {"Speed", "", RewardMenuUI::RewardType::Speed, 1.0f}};
        popup->infoText = &reward.create_child("Amount").add_component<engine::ui::Text>();
        world.panels->panels.push_back({"Reward", &reward});
        screen = &scene.create_node(panel + "Screen");
        world.panels->panels.push_back({panel, screen});
    }

    double Real(CoinType type) const { return world.gold.realCoinAmount(type); }
    void Gems(double amount) { world.gold.AddCoins(amount, CoinType::Gems, false); }
    // The reward pop-up's amount text while it is shown, else "".
    std::string Announced() const {
        return world.panels->isPanelOpened("Reward") ? popup->infoText->text() : "";
    }
};

} // namespace rewards_testing
