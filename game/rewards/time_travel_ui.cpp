// Time-travel cards: their captions, their gold at the current earnings multiplier, and buying.
#include "game/rewards/time_travel_ui.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/economy/gold_manager.h"
#include "game/economy/reward_menu_ui.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

namespace {

// Fills a card's captions and sells its hours of gold. The duration, info and price texts are
// written at start and again on a language change; the gold is worked out afresh at start, when
// the card is shown again and when the earnings multiplier changes. Buying takes the gems first,
// then credits the gold and opens the popup. The subscriptions call back into the card, so
// `listening_` holds them and is cleared when the card is destroyed.
std::string ReplaceEveryHoursWord(std::string text, std::string_view word,
                                  const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the word is not
    // replaced again. `word` must not be empty: an empty one is found at every position and the
    // loop would not end.
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + value.size())) {
        text.replace(at, word.size(), value);
    }
    return text;
}

} // namespace

Coin TimeTravelUI::TimeTravelGold(Coin goldPerSecond, int hours, float earningsMultiplier) {
    // For 2 hours at a multiplier of 1.5 the factor is 2 × 3600 × 1.5 = 10800, so 10 gold a second
    // gives 108000.
    const float factor = static_cast<float>(hours) * 3600.0f * earningsMultiplier;
    return goldPerSecond * factor;
}

Coin TimeTravelUI::Gold() const {
    const GameManager* board = GameManager::Instance();
    if (board == nullptr) {
        return 0;
    }
    return TimeTravelGold(board->GetGoldPerSecond(), hours, BonoManager::earningsMultiplier());
}

void TimeTravelUI::on_started() {
    if (BonoManager* bono = BonoManager::Instance()) {
        listening_ += bono->onMultiplierChanged.connect(
            [this](BonoManager::UpgradeType type) { UpdateUI(type); });
    }
    listening_ += LanguageManager::onLanguageChanged.connect([this] { WriteCaptions(); });
    started_ = true;
    WriteCaptions();
    UpdateUI(BonoManager::UpgradeType::Earning);
}

void TimeTravelUI::on_enabled() {
    // Shown again: the board may have changed while the screen was hidden.
    if (started_ && GameManager::Instance() != nullptr) {
        UpdateUI(BonoManager::UpgradeType::Earning);
    }
}

void TimeTravelUI::on_destroyed() {
    listening_.clear();
}

void TimeTravelUI::WriteCaptions() {
    LanguageManager* languages = LanguageManager::Instance();
    const auto text = [languages](std::string_view id) {
        // Without a language manager the id itself becomes the caption, so a card of 2 hours reads
        // "2 Hours".
        return languages != nullptr ? languages->GetText(id) : std::string(id);
    };
    const std::string amount = std::to_string(hours);
    if (duration != nullptr) {
        duration->set_text(amount + " " + text(kHoursText));
    }
    if (info != nullptr) {
        info->set_text(ReplaceEveryHoursWord(text(kInfoText), kHoursWord, amount));
    }
    if (price != nullptr) {
        price->set_text(std::string(kGemIcon) + std::to_string(gems));
    }
}

void TimeTravelUI::UpdateUI(BonoManager::UpgradeType type) {
    if (type == BonoManager::UpgradeType::Earning && gold != nullptr) {
        gold->set_text(std::string(kGoldPrefix) + Gold().ToString());
    }
}

void TimeTravelUI::Buy() {
    GoldManager* wallet = GoldManager::Required(engine());
    if (wallet == nullptr || !wallet->SpendCoins(gems, CoinType::Gems)) {
        return;
    }
    wallet->AddCoins(Gold(), CoinType::Gold, true);
    // The gold is already credited here, so a missing popup costs only the announcement.
    if (RewardMenuUI* popup = RewardMenuUI::Required(engine())) {
        popup->OpenReward(RewardMenuUI::RewardType::Warp, "x" + std::to_string(hours) + "h");
    }
}

void TimeTravelMenuUI::Close() {
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->HidePanel(kPanel);
    }
}
