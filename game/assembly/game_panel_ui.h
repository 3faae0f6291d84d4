// The heads-up display over the board: gold earned per second, the buy button with the list
// price and picture of the plant it buys, the boost indicators with their countdowns, the
// limited bundle's countdown, the nickname, and the badges that call the player to the claims,
// the free gem videos, the free plant and the upgrades. It only reads the managers and redraws
// on their events; its three countdown routines are the only state it keeps.
//
// Every reference is set when the screen is assembled; one left unset is simply not drawn.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/board/items_manager.h"
#include "game/economy/bono_manager.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
class Node;
class ParticleSystem;
} // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

class GamePanelUI : public engine::Component {
public:
    // The animation flag set while both boosts run.
    static constexpr std::string_view kInRage = "InRage";
    static constexpr std::string_view kPerSecond = "/sec";
    // The fireflies' emission rate with and without the earnings boost, per second.
    static constexpr float kFirefliesBoostRate = 2.0f;
    static constexpr float kFirefliesIdleRate = 0.3f;
    // How long an ended bundle waits before the shop is asked for the next one.
    static constexpr double kBundleCheckDelay = 5.0;

    engine::ui::Text* goldOffline = nullptr;
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Text* priceItem = nullptr;
    engine::ui::Image* itemImage = nullptr;
    engine::Node* freeObject = nullptr;
    engine::ui::Text* speedTime = nullptr;
    engine::ui::Text* earningsTime = nullptr;
    engine::Node* speedBoost = nullptr;
    engine::Node* earningBoost = nullptr;
    engine::Node* rainParticles = nullptr;
    engine::ParticleSystem* fireflies = nullptr;
    engine::Animator* earningEffect = nullptr;
    engine::Node* claim = nullptr;
    engine::Node* freeVideos = nullptr;
    engine::Node* claimUpgrade = nullptr;
    engine::ui::Text* username = nullptr;
    engine::ui::Text* timeBundle = nullptr;

    // The buy button's action: the bound plant for gold onto a free cell, or the no-room alert.
    void BuyCustomItem();

    // The plant the buy button buys; none before the catalogue answered.
    const ItemsManager::Item* boundItem() const { return _itemInfo; }

    // "02:05": the minutes and seconds parts of a duration, two digits each (hours dropped).
    static std::string FormatBoostTime(long long seconds);
    // "02:03:04": the hours, minutes and seconds parts of a duration (days dropped).
    static std::string FormatBundleTime(long long seconds);

protected:
    void on_started() override;
    void on_destroyed() override;
    void on_paused(bool paused) override;

private:
    void BindBuyButton(ItemsManager::Item* item);
    void RefreshPrice();
    void RefreshGoldPerSecond();
    void RefreshFreeBadge();
    void CheckTime(BonoManager::UpgradeType type);
    void RefreshClaimBadge();
    void RefreshVideoBadge();
    void RefreshUpgradeBadge();
    void RefreshNickname();
    void RestartBundleCountdown();
    void StopRoutine(engine::RoutineHandle& handle);
    engine::Routine BoostCountdown(BonoManager::UpgradeType type);
    engine::Routine BundleCountdown();

    ItemsManager::Item* _itemInfo = nullptr;
    engine::Connection itemBought_;
    engine::Connection clicked_;
    engine::Connections events_;
    engine::RoutineHandle earningsCountdown_;
    engine::RoutineHandle speedCountdown_;
    engine::RoutineHandle bundleCountdown_;
};
