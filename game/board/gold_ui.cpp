// The stand-alone gold counter.
#include "game/board/gold_ui.h"

#include "engine/ui/text.h"
#include "game/economy/gold_manager.h"

void GoldUI::on_started() {
    if (GoldManager* wallet = GoldManager::Required(engine())) {
        const auto refresh = [this](CoinType type) {
            if (type == CoinType::Gold) {
                Refresh();
            }
        };
        events_ += wallet->onCoinsChanged.connect(refresh);
        events_ += wallet->onFakeCoinsAdded.connect(refresh);
    }
    Refresh();
}

void GoldUI::on_destroyed() {
    events_.clear();
}

void GoldUI::Refresh() {
    const GoldManager* wallet = GoldManager::Instance();
    if (wallet == nullptr || gold == nullptr) {
        return;
    }
    const Coin amount = wallet->coinAmount(CoinType::Gold);
    std::string text = showSprite ? amount.ToString() : amount.ToStringShort();
    if (gold->text() != text) {
        gold->set_text(std::move(text));
    }
}
