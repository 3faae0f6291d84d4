// The level-up screen (panel "Level"): queued at every rise of the player's level, it shows the
// new level, the next gem milestone (every third level) and what closing it pays: the gems of a
// milestone, a new cell while the board can still grow, else four hours of the board's gold,
// and one hour of gold at level 7. The cells due for the new level are added and the reward is
// paid when the screen closes (its button or the back key), never when it opens; a second
// level-up before that replaces the pending reward.
#pragma once

#include "engine/animation/animation_operations.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/core/coin.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}

class LevelMenuUI : public engine::Component, public engine::AnimationOperations {
public:
    static constexpr std::string_view kPanel = "Level";
    // The screen's button that closes it and pays.
    static constexpr std::string_view kCloseButton = "LevelClose";
    // The shown reward panels stand side by side this far apart, centred.
    static constexpr float kRewardStep = 320.0f;

    LevelMenuUI();
    // Levels that are multiples of this pay gems.
    static constexpr int kGemsEvery = 3;
    // The level whose screen also pays an hour of gold.
    static constexpr int kGoldLevel = 7;
    static constexpr double kGoldSecondsFullBoard = 14400.0; // 4 hours
    static constexpr double kGoldSecondsLevel7 = 3600.0;     // 1 hour

    // What closing the screen pays.
    struct Reward {
        int level = 0;
        std::int32_t gems = 0;
        // The board's gold of so many seconds, at the moment the screen closes.
        double goldSeconds = 0.0;
    };

    // Set when the screen is assembled.
    engine::ui::Text* level = nullptr;
    engine::ui::Text* nextReward = nullptr;
    engine::ui::Text* gemsReward = nullptr;
    engine::ui::Text* goldReward = nullptr;
    engine::Node* gemsPanel = nullptr;
    engine::Node* goldPanel = nullptr;
    engine::Node* spacePanel = nullptr;
    engine::Node* spaceCaption = nullptr; // shown with spacePanel
    std::vector<engine::Node*> particles;
    // Gems paid at level 3 x n, indexed by n; a milestone past the end pays the last entry.
    std::vector<std::int32_t> rewards;
    // Whether the device's back key went down this frame; none: the key is not watched.
    std::function<bool()> backKeyPressed;

    // The gems of the milestone at `level` (a multiple of 3).
    std::int32_t GemsAt(int level) const;
    // Fills the screen for the player's current level, queues it and prepares its reward.
    void ShowLevel();
    // The button and the back key: the new cells, the panel hidden, the reward paid once.
    void Close();
    void ShowParticle();

    const std::optional<Reward>& pendingReward() const { return pending_; }

protected:
    void on_created() override;
    void on_late_step(double dt) override;
    void on_destroyed() override;

private:
    void ArrangeRewards();

    std::optional<Reward> pending_;
    engine::Connection levelChanged_;
};
