// The new plant screen: its pictures, bars and clip events.
#include "game/board/unlock_item_menu_ui.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/board/game_manager.h"
#include "game/ui/audio_manager.h"
#include "game/ui/menu_buttons_controller.h"

namespace {

// Fills the new plant screen when the board announces an unlocked plant, then leaves the timing to
// the screen's clip. ShowItem keeps a pointer to the item and first shows the plant one level
// below; the clip's events then call back by name to swap in the kept item, restart the particles
// and play the sound. The item is not copied, so it must stay alive as long as the screen may use
// it.
void ShowUnlockPicture(engine::ui::Image* image, const ItemsManager::Item* plant) {
    if (image == nullptr) {
        return;
    }
    image->set_sprite(plant != nullptr ? plant->graphic.sprite : std::string());
    image->node().set_active(plant != nullptr);
}

void FillUnlockBar(engine::ui::Slider* bar, engine::ui::Image* fill, float from, float to,
                   float value) {
    if (bar == nullptr) {
        return;
    }
    // The range goes in before the value, since the normalized value read below depends on both.
    bar->set_range(from, to);
    bar->set_value_without_notify(value);
    if (fill != nullptr) {
        // A one-plant catalogue has no range: its only plant fills the bar.
        fill->set_fill_amount(to > from ? bar->normalized_value() : 1.0f);
    }
}

// Speed is the inverse of the delay: a delay of 4 gives 0.25. A delay of zero or less counts as
// speed 0, which avoids the division.
float UnlockSpeed(const ItemsManager::Item& plant) {
    return plant.delay > 0.0f ? 1.0f / plant.delay : 0.0f;
}

} // namespace

UnlockItemMenuUI::UnlockItemMenuUI() {
    // These names must match the event names in the clip, or the clip cannot reach the methods.
    animation_operation("SetNewItem", [this] { SetNewItem(); });
    animation_operation("End", [this] { End(); });
    animation_operation("PlayNewMergeSound", [this] { PlayNewMergeSound(); });
}

void UnlockItemMenuUI::on_created() {
    unlocked_ =
        GameManager::onItemUnlocked.connect([this](ItemsManager::Item& item) { ShowItem(item); });
}

void UnlockItemMenuUI::on_destroyed() {
    // Drops the subscription, whose handler captures this component.
    unlocked_ = {};
}

void UnlockItemMenuUI::ShowItem(ItemsManager::Item& item) {
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return;
    }
    // Stored before the panel is queued, because the clip's SetNewItem event reads it.
    item_ = &item;
    const ItemsManager::Item* before = items->getItem(item.mergeLevel - 1);
    // With no plant one level below, the new plant stands in for it from the start.
    ShowUnlockPicture(icon, before != nullptr ? before : &item);
    ShowUnlockPicture(iconAux, before != nullptr ? before : &item);
    // Past the last level there is no next plant, and the null hides this picture.
    ShowUnlockPicture(iconNext, items->getItem(item.mergeLevel + 1));
    const auto& entries = items->getItems();
    if (!entries.empty()) {
        const ItemsManager::Item& first = *entries.front();
        const ItemsManager::Item& last = *entries.back();
        FillUnlockBar(earningSlider, earningFill,
                      static_cast<float>(static_cast<double>(items->GoldAuxEarnings(first))),
                      static_cast<float>(static_cast<double>(items->GoldAuxEarnings(last))),
                      static_cast<float>(static_cast<double>(items->GoldAuxEarnings(item))));
        FillUnlockBar(speedSlider, speedFill, UnlockSpeed(first), UnlockSpeed(last),
                      UnlockSpeed(item));
    }
    if (itemName != nullptr) {
        itemName->set_text(item.graphic.name);
    }
    // Particles stay off until SetNewItem, so none left from an earlier unlock shows before the
    // swap.
    for (engine::Node* particle : particles) {
        if (particle != nullptr) {
            particle->set_active(false);
        }
    }
    // Shown, the screen's clip starts over and calls the events below.
    if (MenuButtonsController* panels = MenuButtonsController::Instance()) {
        panels->ShowPanelAndStack(kPanel);
    }
}

void UnlockItemMenuUI::SetNewItem() {
    if (item_ == nullptr) {
        return;
    }
    if (icon != nullptr) {
        icon->set_sprite(item_->graphic.sprite);
        icon->node().set_active(true);
    }
    for (engine::Node* particle : particles) {
        if (particle != nullptr) {
            // Switched off first so that a node already active is activated afresh.
            particle->set_active(false);
            particle->set_active(true);
        }
    }
}

void UnlockItemMenuUI::End() {
    // The clip stops on its last frame (it does not loop): nothing left to do but keep the new
    // plant shown, in case the clip was cut short.
    SetNewItem();
}

void UnlockItemMenuUI::PlayNewMergeSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->FadeOutFadeIn(kMusic, kMusicDipSeconds, kMusicDipPercent);
        audio->Play(kSound);
    }
}
