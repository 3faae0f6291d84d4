// The upgrade cards: their refreshes and the feeding of a plant.
#include "game/board/upgrade_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/board/items_manager.h"
#include "game/ui/language_manager.h"

#include <charconv>
#include <initializer_list>
#include <utility>

namespace {

// Builds one card per usable upgrade and keeps each card current through events. UpgradesMenuUI
// creates and stacks the cards once, then hands each its upgrade; the card stores only the type
// and looks the upgrade up again for every refresh. Feeding a plant passes it to the upgrade
// manager and redraws nothing directly: the manager's events call the Refresh methods. Every
// refresh does nothing until SetUpgrade has run.
const engine::Color kUpgradeCardBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The card's text `id` of the current language with its words filled in; English when no
// language is loaded.
std::string
UpgradeCardWords(std::string_view id, std::string_view english,
                 std::initializer_list<std::pair<std::string_view, std::string>> words) {
    LanguageManager* language = LanguageManager::Instance();
    std::string text = language != nullptr ? language->GetText(id) : std::string(english);
    for (const auto& [word, value] : words) {
        // The search resumes after the inserted value, so a value containing its own placeholder
        // cannot loop forever. "Add *amount* Lvl. *level* plants." with 5 and 3 becomes "Add 5
        // Lvl. 3 plants."
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + value.size())) {
            text.replace(at, word.size(), value);
        }
    }
    return text;
}

void UpgradeCardText(engine::ui::Text* text, std::string value) {
    // A text the card was assembled without is skipped, so its slots are optional.
    if (text != nullptr) {
        text->set_text(std::move(value));
    }
}

} // namespace

std::string UpgradeUI::Number(double value) {
    char digits[32];
    // A factor is authored in single precision: its shortest float form is what was written.
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<float>(value)).ptr;
    return std::string(digits, end);
}

const BonoManager::Upgrade* UpgradeUI::upgrade() const {
    const BonoManager* bono = BonoManager::Instance();
    // Null before SetUpgrade, without a manager, or when the manager has no such upgrade; callers
    // treat all three alike and leave the card as it is.
    return set_ && bono != nullptr ? bono->GetUpgrade(type_) : nullptr;
}

void UpgradeUI::SetUpgrade(const BonoManager::Upgrade& upgrade) {
    // Old connections go first, so a card given another upgrade does not handle each event twice.
    listening_.clear();
    type_ = upgrade.type;
    set_ = true;
    if (BonoManager* bono = BonoManager::Instance()) {
        // Each card hears these events for every upgrade type; the refresh methods drop the types
        // that are not their own.
        listening_ += bono->onUpgradeAddedItem.connect(
            [this](BonoManager::UpgradeType updated) { RefreshProgress(updated); });
        listening_ += bono->onUpgradeLeveled.connect(
            [this](BonoManager::UpgradeType updated) { RefreshLevel(updated); });
        // This event carries no type: a plant fed to one upgrade changes the board's count for the
        // others too, so every card recounts.
        listening_ += bono->onItemAdded.connect([this] { RefreshAvailability(); });
    }
    // Passing the card's own type gets past the filter in both methods. The available count is
    // rewritten as well, because RefreshProgress ends with RefreshAvailability.
    listening_ += LanguageManager::onLanguageChanged.connect([this] {
        RefreshProgress(type_);
        RefreshLevel(type_);
    });
    if (ItemsManager* items = ItemsManager::Instance()) {
        listening_ += items->onMergeLevelIncresed.connect([this] { RefreshTint(); });
    }
    UpgradeCardText(title, upgrade.title);
    UpgradeCardText(titleCompleted, upgrade.title);
    RefreshProgress(type_);
    RefreshLevel(type_);
    const std::string* symbol = &speedSprite;
    switch (type_) {
    case BonoManager::UpgradeType::Speed:
        break;
    case BonoManager::UpgradeType::Earning:
        symbol = &earningsSprite;
        break;
    case BonoManager::UpgradeType::Offline:
        symbol = &offlineSprite;
        break;
    case BonoManager::UpgradeType::Discount:
        symbol = &discountSprite;
        break;
    }
    for (engine::ui::Image* image : {iconUpgrade, iconUpgradeCompleted}) {
        if (image != nullptr) {
            image->set_sprite(*symbol);
        }
    }
}

void UpgradeUI::on_enabled() {
    // No board event is connected here, so the count is taken again whenever the card is enabled,
    // to catch plants gained or lost in the meantime.
    RefreshAvailability();
}

void UpgradeUI::on_destroyed() {
    // The handlers capture this card, so none may stay connected after it is gone.
    listening_.clear();
}

void UpgradeUI::RefreshProgress(BonoManager::UpgradeType updated) {
    const BonoManager::Upgrade* shown = upgrade();
    if (shown == nullptr || updated != type_) {
        return;
    }
    // Once the upgrade can level no further, the "(fed/needed)" text gives way to the maxed word,
    // the bar is drawn full whatever its value, and the next factor is left out.
    const bool levelling = shown->canUpgrade();
    UpgradeCardText(amount, levelling ? "(" + std::to_string(shown->itemsAdded) + "/" +
                                            std::to_string(shown->itemAmount()) + ")"
                                      : UpgradeCardWords(kMaxedText, kMaxed, {}));
    if (amountSlider != nullptr) {
        amountSlider->set_range(0.0f, static_cast<float>(shown->itemAmount()));
        amountSlider->set_value_without_notify(static_cast<float>(shown->itemsAdded));
        if (amountFill != nullptr) {
            amountFill->set_fill_amount(levelling ? amountSlider->normalized_value() : 1.0f);
        }
    }
    std::string current = UpgradeCardWords("Upgrade_Current", "Current: x*amount*",
                                           {{"*amount*", Number(shown->multiplier())}});
    if (levelling) {
        current += "     <color=#FFFC00>" +
                   UpgradeCardWords("Upgrade_Next", "Next: x*amount*",
                                    {{"*amount*", Number(shown->nextMultiplier())}});
    }
    UpgradeCardText(data, std::move(current));
    RefreshAvailability();
}

void UpgradeUI::RefreshLevel(BonoManager::UpgradeType updated) {
    const BonoManager::Upgrade* shown = upgrade();
    if (shown == nullptr || updated != type_) {
        return;
    }
    const bool levelling = shown->canUpgrade();
    UpgradeCardText(info, levelling
                              ? UpgradeCardWords("Upgrade_Add", "Add *amount* Lvl. *level* plants.",
                                                 {{"*amount*", std::to_string(shown->itemAmount())},
                                                  {"*level*", std::to_string(shown->itemLevel())}})
                              : std::string());
    if (icon != nullptr) {
        const ItemsManager* items = ItemsManager::Instance();
        const ItemsManager::Item* plant =
            items != nullptr ? items->getItem(shown->itemLevel()) : nullptr;
        icon->set_sprite(plant != nullptr ? plant->graphic.sprite : std::string());
    }
    if (completedPanel != nullptr) {
        // The two panels are always set to opposite states, so a card shows either its requirement
        // or its completed state.
        completedPanel->set_active(!levelling);
    }
    if (infoPanel != nullptr) {
        infoPanel->set_active(levelling);
    }
    // The required plant may have changed with the level, so whether the player has reached it is
    // checked again.
    RefreshTint();
}

void UpgradeUI::RefreshAvailability() {
    const BonoManager::Upgrade* shown = upgrade();
    if (shown == nullptr) {
        return;
    }
    const GameManager* board = GameManager::Instance();
    const int onBoard = board != nullptr ? board->GetAmountOfItemsLevel(shown->itemLevel()) : 0;
    const bool levelling = shown->canUpgrade();
    UpgradeCardText(available, levelling
                                   ? UpgradeCardWords("Upgrade_Available", "Available: *amount*",
                                                      {{"*amount*", std::to_string(onBoard)}})
                                   : std::string());
    if (upgradeButtonImage != nullptr) {
        // The enabled picture needs both a matching plant on the board and a level left to gain.
        // Only the sprite changes here; the button itself is not blocked.
        upgradeButtonImage->set_sprite(onBoard > 0 && levelling ? enabledSprite : disabledSprite);
    }
}

void UpgradeUI::RefreshTint() {
    const BonoManager::Upgrade* shown = upgrade();
    if (shown == nullptr || icon == nullptr) {
        return;
    }
    const ItemsManager* items = ItemsManager::Instance();
    const int reached = items != nullptr ? items->currMergeLevel : 1;
    // A plant above the highest merge level is drawn as a black silhouette: with level 4 reached,
    // a level 5 plant is black, and it turns white at level 5. Without a catalogue, level 1 is
    // assumed.
    icon->set_color(reached < shown->itemLevel() ? kUpgradeCardBlack : engine::Color::white());
}

void UpgradeUI::AddItem() {
    const BonoManager::Upgrade* shown = upgrade();
    GameManager* board = GameManager::Instance();
    BonoManager* bono = BonoManager::Instance();
    if (shown == nullptr || board == nullptr || bono == nullptr) {
        return;
    }
    Item* plant = board->GetItemOfLevel(shown->itemLevel());
    // With no matching plant on the board the press does nothing; this check is needed because the
    // greyed button can still call in.
    if (plant == nullptr) {
        return;
    }
    bono->AddItemToUpgrade(type_, plant);
    // The board lost a plant: the other cards' counts follow through onItemAdded.
}

void UpgradesMenuUI::on_started() {
    BonoManager* bono = BonoManager::Instance();
    if (bono == nullptr || container == nullptr) {
        return;
    }
    float top = 0.0f;
    for (const BonoManager::Upgrade& upgrade : bono->GetUpgrades()) {
        // Compares addresses, so the loop must go over the upgrades by reference; a copy would
        // never match and no card would be made.
        if (bono->GetUpgrade(upgrade.type) != &upgrade) {
            continue; // a second upgrade of a type is never used
        }
        engine::Node& node = engine::instantiate(cardTemplate, *container);
        const std::string name = BonoManager::UpgradeTypeName(upgrade.type);
        node.set_name(std::string(kCardPrefix) + name);
        if (engine::Node* feed = node.find_descendant("Feed")) {
            feed->set_name(std::string(kFeedPrefix) + name);
        }
        auto* card = node.get_component<UpgradeUI>();
        if (card == nullptr) {
            continue;
        }
        if (auto* rect = node.get_component<engine::ui::RectTransform>()) {
            // Cards hang downward from the top, so y is negative: with cards 100 high and the gap
            // of 16 they sit at 0, -116 and -232. A card without a rect takes up no room in the
            // stack.
            rect->anchored_position = {0.0f, -top};
            top += rect->size_delta.y + kRowGap;
        }
        // The card is named and placed before it gets its upgrade, which connects its events and
        // fills it for the first time.
        card->SetUpgrade(upgrade);
        cards_.push_back(card);
    }
}
