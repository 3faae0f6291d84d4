// The new plant screen (panel "Unlock"): queued when a merge reaches a plant level for the first
// time. Its clip shows the plant it grew from, then swaps in the new plant with a burst, beside
// the next plant to discover, and two bars place the new plant's earnings and speed between the
// catalogue's first and last plants.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/board/items_manager.h"

#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Slider;
class Text;
} // namespace engine::ui

class UnlockItemMenuUI : public engine::Component, public engine::AnimationOperations {
public:
    static constexpr std::string_view kPanel = "Unlock";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kSound = "NewMerge";
    static constexpr float kMusicDipSeconds = 2.0f;
    static constexpr float kMusicDipPercent = 50.0f;

    UnlockItemMenuUI();

    // Set when the screen is assembled.
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* iconAux = nullptr;
    engine::ui::Image* iconNext = nullptr;
    engine::ui::Text* itemName = nullptr;
    engine::ui::Slider* earningSlider = nullptr;
    engine::ui::Slider* speedSlider = nullptr;
    engine::ui::Image* earningFill = nullptr; // draw the bars' values
    engine::ui::Image* speedFill = nullptr;
    std::vector<engine::Node*> particles;

    const ItemsManager::Item* shown() const { return item_; }
    // Fills the screen for `item`, the level just discovered, and queues it.
    void ShowItem(ItemsManager::Item& item);
    // Animation events.
    void SetNewItem();
    void End();
    void PlayNewMergeSound();

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    ItemsManager::Item* item_ = nullptr;
    engine::Connection unlocked_;
};
