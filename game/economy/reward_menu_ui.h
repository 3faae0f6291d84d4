// The reward pop-up (panel "Reward"): the one screen that announces every reward of the game,
// with an icon and a caption chosen by the reward's kind (the authored entries of rewards.json)
// and an amount text given by the caller ("x20", "4h").
//
// It sits on the pop-up's node beside the Animator that plays the "RewardPopup" controller:
// each time the panel is shown the opening clip plays and calls PlaySound and PlayParticles. One
// pop-up per run is live: a second one destroys its own object.
#pragma once

#include "engine/animation/animation_operations.h"
#include "game/core/scene_singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class RewardMenuUI : public SceneSingleton<RewardMenuUI>, public engine::AnimationOperations {
public:
    enum class RewardType : std::int32_t {
        Gems = 0,
        Speed = 1,
        Earnings = 2,
        Items = 3,
        Warp = 4,
        Bundle = 5,
        EarningsMultiplier = 6,
        SpeedMultiplier = 7,
        OfflineMultiplier = 8,
        DiscountMultiplier = 9,
    };
    static constexpr int kRewardTypeCount = 10;

    // One authored entry: the caption's text id, the icon's sprite, the kind, and the icon's
    // size factor.
    struct Reward {
        std::string text;
        std::string icon;
        RewardType type = RewardType::Gems;
        float scale = 1.0f;
    };

    static constexpr std::string_view kPanel = "Reward";
    static constexpr std::string_view kSound = "Reward";

    RewardMenuUI();

    // Set when the screen is assembled: the entries (the first of each kind is used), the icon,
    // the caption and amount texts, and the particle effects (nodes whose Animator plays a burst
    // from its entry clip each time it is restarted).
    std::vector<Reward> rewards;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* rewardText = nullptr;
    engine::ui::Text* infoText = nullptr;
    std::vector<engine::Node*> particles;

    // Shows the panel "Reward" with the entry of `type` and the amount text `info`; a kind
    // without an entry hides the panel again at once. While shown, a second call replaces the
    // content.
    void OpenReward(RewardType type, std::string_view info);
    // Hides the panel "Reward" (the pop-up's close button).
    void Close();
    // Called by the opening clip: the sound "Reward", and every particle effect started.
    void PlaySound();
    void PlayParticles();

    // The kind's name as authored ("Gems", "SpeedMultiplier"), and back.
    static std::string_view RewardTypeName(RewardType type);
    static std::optional<RewardType> ParseRewardType(std::string_view name);

private:
    const Reward* Find(RewardType type) const;
};
