// The bonus panel ("Bonus"), opened by tapping the flying bonus: each opening offers, at random,
// either the earnings boost (x5 for 150 seconds) or four special boxes (about 30 %), for 3 gems
// or a rewarded video ("BonusVideo"). An offer is paid at most once per opening; paying it
// schedules the next bonus after a random delay and closes the panel, while closing it unpaid
// (the close button, the back key) schedules the next one after the default delay.
//
// In tutorial mode (`isFree`, set by the bonus tutorial while it runs) the offer is the boxes
// and both buttons pay without charge. One bonus panel per run is live: a second one destroys
// its own object.
#pragma once

#include "engine/core/event.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class BonusMenuUI : public SceneSingleton<BonusMenuUI> {
    engine::Event<> bonusWithGems_;
    engine::Event<> bonusWithVideo_;
    bool free_ = false;

public:
    static constexpr std::string_view kPanel = "Bonus";
    static constexpr int kGemsPrice = 3;
    static constexpr int kBoxes = 4;
    static constexpr std::string_view kVideoTag = "BonusVideo";
    static constexpr std::string_view kSound = "Canjeo";
    // A draw from 0 to 100 at most this offers the boxes.
    static constexpr float kBoxesChance = 30.0f;
    static constexpr float kBoxesScale = 0.6f;

    static constexpr OwnedEvent<BonusMenuUI, &BonusMenuUI::bonusWithGems_> onBonusWithGems{};
    static constexpr OwnedEvent<BonusMenuUI, &BonusMenuUI::bonusWithVideo_> onBonusWithVideo{};

    // Tutorial mode: the boxes, free (of the live panel; false with none).
    static constexpr OwnedFlag<BonusMenuUI, &BonusMenuUI::free_> isFree{};

    // Set when the screen is assembled.
    engine::ui::Button* gemsButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    std::string earningsSprite = "reward_earnings";
    std::string goldSeedSprite = "box_special";
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* multiplier = nullptr;
    engine::ui::Text* info = nullptr;
    engine::ui::Text* videoText = nullptr;

    // The offer has been paid since the panel opened; the current offer is the boxes.
    bool rewardGotten = false;
    bool isBonusSeeds = false;

    void GetBonusWithGems();
    void GetBonusWithVideo();
    // Hides the panel unpaid; the next bonus comes after the default delay.
    void Close();
    // Tutorial mode on or off; the video button reads "Free" or "Video".
    void SetFree(bool free);
    // Makes the gems and close buttons usable (the bonus tutorial holds them until then).
    void InteractButtons();

protected:
    void on_registered() override;
    void on_unregistered() override;
    void on_started() override;
    void on_enabled() override;

private:
    bool FreeNow() const;
    void ChooseOffer();
    void PayOffer();
    void PanelClosed(const std::string& panel);

    engine::Connection closed_;
    bool offered_ = false; // shown since it last closed
    std::shared_ptr<BonusMenuUI*> self_ = std::make_shared<BonusMenuUI*>(this);
};
