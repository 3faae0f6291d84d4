// The stand-alone gold counter.
#include "game/board/gold_ui.h"

#include "engine/ui/text.h"
#include "game/economy/gold_manager.h"

void GoldUI::on_started() {
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        // One handler serves both events and ignores other currencies. It captures this, so the
        // connections are kept in events_ and dropped in on_destroyed.
        const auto changed = [this](CoinType type) {
            if (type == CoinType::Gold) {
                due_ = true;
            }
        };
        events_ += wallet->onCoinsChanged.connect(changed);
        events_ += wallet->onFakeCoinsAdded.connect(changed);
    }
    Refresh();
}

void GoldUI::on_destroyed() {
    events_.clear();
}

void GoldUI::on_late_step(double /*dt*/) {
    if (due_) {
        Refresh();
    }
}

void GoldUI::Refresh() {
    // Cleared before the early return, so without a wallet or a text the counter waits for the
    // next gold event instead of retrying every frame.
    due_ = false;
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr || gold == nullptr) {
        return;
    }
    // Counts texts made, including those equal to what is already shown.
    ++textsMade_;
    const Coin amount = wallet->coinAmount(CoinType::Gold);
    std::string text = showSprite ? amount.ToString() : amount.ToStringShort();
    if (gold->text() != text) {
        gold->set_text(std::move(text));
    }
}
