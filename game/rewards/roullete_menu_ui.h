// The roulette (panel "Roullete"): a wheel of six prizes spun for 5 gems or for a rewarded video
// of the daily allowance ("RoulleteVideo"). The prize is drawn by weight (40, 5, 20, 5, 20, 10)
// before the wheel turns; the wheel then turns back through fifteen turns and more in 5 seconds,
// easing to a stop with the drawn sector under the pointer, and the prize is paid and announced
// in the reward pop-up. The close button hides, and the back key is ignored, while it spins. One
// roulette is live per scene (a second destroys its own object).
//
// The wheel's angle is degrees counter-clockwise; at angle results[i] sector i is under the
// pointer (the wheel's picture places sector i between 60 i and 60 i + 60 degrees clockwise from
// its top).
#pragma once

#include "engine/core/event.h"
#include "game/core/coin.h"
#include "game/core/owned_state.h"
#include "game/core/scene_singleton.h"
#include "game/economy/reward_menu_ui.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

class RoulleteMenuUI : public SceneSingleton<RoulleteMenuUI> {
    engine::Event<> gemBougth_;
    engine::Event<> videoBougth_;

public:
    static constexpr std::string_view kPanel = "Roullete";
    static constexpr std::string_view kVideoTag = "RoulleteVideo";
    static constexpr std::string_view kGemsSound = "Canjeo";
    static constexpr int kSectors = 6;
    static constexpr int kSpinPrice = 5;
    static constexpr int kGemsPrize = 20;
    static constexpr int kSpecialBoxes = 4;

    // One sector's prize as the pop-up announces it.
    struct Prize {
        RewardMenuUI::RewardType kind;
        std::string_view text;
    };
    static constexpr std::array<Prize, kSectors> kPrizes = {{
        {RewardMenuUI::RewardType::Items, "x4"},
        {RewardMenuUI::RewardType::Gems, "x20"},
        {RewardMenuUI::RewardType::Earnings, "150s"},
        {RewardMenuUI::RewardType::Warp, "24h"},
        {RewardMenuUI::RewardType::Speed, "150s"},
        {RewardMenuUI::RewardType::Warp, "4h"},
    }};

    int turns = 15;
    float time = 5.0f;
    std::array<float, kSectors> rewardProbabilities = {40, 5, 20, 5, 20, 10};
    std::array<float, kSectors> results = {30, 90, 150, 210, 270, 330};
    // Elapsed fraction to turned fraction, both 0..1: a strong ease-out, set when assembled.
    std::function<float(float)> ac = [](float t) { return t; };

    int resultSelected = 0;
    bool spinning = false;
    float timePassed = 0.0f;
    float startAngle = 0.0f;
    float totalAngles = 0.0f;

    // Set when the screen is assembled: the turning wheel, the close button, the allowance's
    // text, and whether the back key went down this frame.
    engine::ui::Image* wheel = nullptr;
    engine::Node* closeButton = nullptr;
    engine::ui::Text* videosText = nullptr;
    std::function<bool()> backKeyPressed;

    // A spin was paid with gems, or with a video.
    static constexpr OwnedEvent<RoulleteMenuUI, &RoulleteMenuUI::gemBougth_> onGemBougth{};
    static constexpr OwnedEvent<RoulleteMenuUI, &RoulleteMenuUI::videoBougth_> onVideoBougth{};

    // The ease used in the game: fast at first, settling gently at the end.
    static float EaseOutQuint(float t);
    // The sector drawn for a uniform `u` in [0, 1] under `weights` (sector 0 when none is).
    static int SelectRewardByProbability(const std::array<float, kSectors>& weights, float u);
    // The sector under the pointer at wheel angle `angle` (degrees counter-clockwise).
    static int SectorUnderPointer(float angle);

    // The wheel's angle now.
    float Angle() const;
    void SpinWithGems();
    void SpinWithVideo();
    // "(videos left/videos per day)".
    std::string VideosText() const;

protected:
    void on_started() override;
    void on_frame(double dt) override;
    void on_late_step(double dt) override;
    void on_unregistered() override;

private:
    void Spin();
    void SetAngle(float angle);
    void PayReward();
    void UpdateVideos();

    float angle_ = 0.0f;
    engine::Connections listening_;
};
