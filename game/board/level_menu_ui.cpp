// The level-up screen: its texts, its pending reward and its closing.
#include "game/board/level_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/offline_panel_ui.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <string>

namespace {

// Turns a level change reported by GoldManager into a filled panel and a pending reward, then pays
// that reward when the panel closes. ShowLevel sets the texts, switches the reward panels on or
// off, stores the reward and lets ArrangeRewards place whatever is active. Close, reached here
// through the back key, adds the cells, hides the panel and empties the pending reward before
// paying it. Nodes, texts and managers may each be null, and the step that needs them is then
// skipped.
void ReplaceAllInLevelText(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the token is not
    // replaced again. An empty token would never stop matching.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

LevelMenuUI::LevelMenuUI() {
    animation_operation("ShowParticle", [this] { ShowParticle(); });
}

void LevelMenuUI::on_created() {
    if (GoldManager* gold = GoldManager::Instance()) {
        levelChanged_ = gold->onLevelChanged.connect([this] { ShowLevel(); });
    }
}

void LevelMenuUI::on_destroyed() {
    // The handler captures this component, so the connection is given up before the component
    // goes.
    levelChanged_ = {};
}

void LevelMenuUI::on_late_step(double /*dt*/) {
    // While the offline panel is open the back key is not read here, so one press does not close
    // both. The empty check comes before the call because calling an empty std::function throws.
    if (OfflinePanelUI::opened || !backKeyPressed || !backKeyPressed()) {
        return;
    }
    const MenuButtonsController* panels = MenuButtonsController::Instance();
    if (panels != nullptr && panels->isPanelOpened(kPanel)) {
        Close();
    }
}

std::int32_t LevelMenuUI::GemsAt(int levelReached) const {
    if (rewards.empty() || levelReached < 0) {
        return 0;
    }
    // A level past the authored table pays its last milestone rather than reading past it.
    const auto index = static_cast<std::size_t>(levelReached / kGemsEvery);
    return rewards[std::min(index, rewards.size() - 1)];
}

void LevelMenuUI::ShowLevel() {
    GoldManager* gold = GoldManager::Instance();
    if (gold == nullptr) {
        return;
    }
    if (MenuButtonsController* panels = MenuButtonsController::Instance()) {
        panels->ShowPanelAndStack(kPanel);
    }
    const int reached = gold->GetLevel();
    if (level != nullptr) {
        level->set_text(std::to_string(reached));
    }
    if (nextReward != nullptr) {
        LanguageManager* language = LanguageManager::Instance();
        std::string text = language != nullptr ? language->GetText("NextReward") : std::string();
        ReplaceAllInLevelText(text, "*icon*", "<sprite=0>");
        // The next milestone lies strictly above the level reached: level 7 gives 7 / 3 * 3 + 3 =
        // 9, and level 6 also gives 9.
        ReplaceAllInLevelText(text, "*level*",
                              std::to_string(reached / kGemsEvery * kGemsEvery + kGemsEvery));
        nextReward->set_text(std::move(text));
    }
    const bool milestone = reached % kGemsEvery == 0;
    if (gemsPanel != nullptr) {
        gemsPanel->set_active(milestone);
    }
    if (milestone && gemsReward != nullptr) {
        gemsReward->set_text("+" + std::to_string(GemsAt(reached)));
    }
    const GameManager* board = GameManager::Instance();
    const bool canGrow = board != nullptr && board->currentHolders() < board->maxHolders();
    const bool goldLevel = reached == kGoldLevel;
    for (engine::Node* space : {spacePanel, spaceCaption}) {
        if (space != nullptr) {
            space->set_active(canGrow);
        }
    }
    if (goldPanel != nullptr) {
        goldPanel->set_active(!canGrow || goldLevel);
    }
    Reward reward;
    reward.level = reached;
    reward.gems = milestone ? GemsAt(reached) : 0;
    if (!canGrow) {
        reward.goldSeconds = kGoldSecondsFullBoard;
    }
    if (goldLevel) {
        reward.goldSeconds = kGoldSecondsLevel7;
    }
    if (goldReward != nullptr && reward.goldSeconds > 0.0) {
        // This amount is only a preview. The reward keeps seconds, and Close multiplies them by
        // the rate at that moment, so the sum paid can differ from the one shown.
        const Coin perSecond = board != nullptr ? board->GetGoldPerSecond() : Coin();
        goldReward->set_text((perSecond * reward.goldSeconds).ToStringShort());
    }
    pending_ = reward;
    // Must follow the set_active calls above, because the layout counts the panels that are
    // active.
    ArrangeRewards();
}

void LevelMenuUI::ArrangeRewards() {
    std::vector<engine::ui::RectTransform*> shown;
    for (engine::Node* panel : {gemsPanel, spacePanel, goldPanel}) {
        if (panel != nullptr && panel->active_self()) {
            if (auto* rect = panel->get_component<engine::ui::RectTransform>()) {
                shown.push_back(rect);
            }
        }
    }
    if (shown.empty()) {
        return;
    }
    // Centres the row on x = 0: three panels stand at -320, 0 and 320, two at -160 and 160, and a
    // single one at 0.
    const float first = -kRewardStep * static_cast<float>(shown.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->anchored_position.x = first + kRewardStep * static_cast<float>(i);
    }
}

void LevelMenuUI::Close() {
    // The cells are added and the panel hidden even when no reward is pending.
    if (GameManager* board = GameManager::Instance()) {
        board->CheckHolders();
    }
    if (MenuButtonsController* panels = MenuButtonsController::Instance()) {
        panels->HidePanel(kPanel);
    }
    if (!pending_) {
        return;
    }
    const Reward reward = *pending_;
    pending_.reset(); // paid once, whatever the payment raises
    GoldManager* gold = GoldManager::Instance();
    if (gold == nullptr) {
        return;
    }
    if (reward.gems > 0) {
        gold->AddCoins(Coin(reward.gems), CoinType::Gems, true);
    }
    if (reward.goldSeconds > 0.0) {
        const GameManager* board = GameManager::Instance();
        const Coin perSecond = board != nullptr ? board->GetGoldPerSecond() : Coin();
        if (perSecond > 0.0) {
            gold->AddCoins(perSecond * reward.goldSeconds, CoinType::Gold, true);
        }
    }
}

void LevelMenuUI::ShowParticle() {
    for (engine::Node* particle : particles) {
        if (particle != nullptr) {
            particle->set_active(false);
            particle->set_active(true); // restarts its clip
        }
    }
}
