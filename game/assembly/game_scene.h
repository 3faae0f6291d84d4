// The scene "Game": the main camera, the board (cells, bin, board controller and its templates),
// the interface canvas with its scaler and safe area, the flying bonus pickup, one small frame per
// registered panel (a title and a close button), the panel controller, the toasts, the reward
// pop-up, the gem shop, the ranking panel's list and the ranking's poster, the cover while a
// rewarded video loads, the share button and the components that fit the layout to tall
// screens.
#pragma once

#include "engine/scene/template.h"
#include "game/assembly/ranking_panel.h"
#include "game/economy/reward_menu_ui.h"
#include "game/rewards/bonus_delays.h"
#include "game/rewards/time_travel_table.h"
#include "game/ui/panel_registry.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class GameScene {
public:
    // Names of the objects that tests and automation reach.
    static constexpr std::string_view kCanvas = "Canvas";
    static constexpr std::string_view kPanels = "Panels";
    static constexpr std::string_view kController = "MenuButtons";
    static constexpr std::string_view kAlerts = "Alerts";
    static constexpr std::string_view kShareButton = "ShareButton";
    static constexpr std::string_view kRewardClose = "RewardScreenClose";
    static constexpr std::string_view kLoadingCover = "LoadingCover";
    static constexpr std::string_view kRankUpdater = "RankUpdater";

    // `backKeyPressed` says whether the device's back key went down this frame.
    explicit GameScene(std::function<bool()> backKeyPressed);

    // The authored panels that get a frame, and the rewards the pop-up announces.
    void SetPanels(PanelRegistry panels) { panels_ = std::move(panels); }
    void SetRewards(std::vector<RewardMenuUI::Reward> rewards) { rewards_ = std::move(rewards); }
    // The bonus pickup's delays.
    void SetBonusDelays(const BonusDelays& delays) { bonusDelays_ = delays; }
    void SetTimeTravelCards(std::vector<TimeTravelCard> cards) {
        timeTravelCards_ = std::move(cards);
    }

    void Build(engine::Scene& scene) const;

    // The close button of a panel object: its object's name followed by "Close".
    static std::string CloseButtonName(std::string_view object);
    // The panel names the game's code shows or hides: the registry must hold each of them.
    static std::span<const std::string_view> PanelsTheCodeNames();

private:
    engine::Template PanelFrame(const PanelEntry& entry) const;
    void BuildRewardScreen(engine::Node& screen) const;
    // The dim cover with its cycling "Loading video" text, shown while a rewarded video loads.
    static void BuildLoadingCover(engine::Node& canvas);

    PanelRegistry panels_;
    std::vector<RewardMenuUI::Reward> rewards_;
    BonusDelays bonusDelays_;
    std::vector<TimeTravelCard> timeTravelCards_;
    std::function<bool()> backKeyPressed_;
    engine::Template toast_;
    ranking_panel::Templates rankingTemplates_;
    engine::Template gemsCard_;
};
