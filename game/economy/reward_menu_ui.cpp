// Announcing a reward.
#include "game/economy/reward_menu_ui.h"

#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/audio_manager.h"
#include "game/ui/language_manager.h"
#include "game/ui/menu_buttons_controller.h"

#include <algorithm>
#include <array>

namespace {

// Fills the reward pop-up and answers its opening clip. OpenReward shows the panel, looks up the
// entry for the kind and writes the icon, caption and amount; the clip then calls PlaySound and
// PlayParticles through the operations registered in the constructor. This table gives each kind
// its authored name by position, so its order must follow the values of RewardType: index 4 is
// "Warp", as RewardType::Warp is 4.
constexpr std::array<std::string_view, RewardMenuUI::kRewardTypeCount> kTypeNames{
    "Gems",
    "Speed",
    "Earnings",
    "Items",
    "Warp",
    "Bundle",
    "EarningsMultiplier",
    "SpeedMultiplier",
    "OfflineMultiplier",
    "DiscountMultiplier",
};

} // namespace

RewardMenuUI::RewardMenuUI() {
    animation_operation("PlaySound", [this] { PlaySound(); });
    animation_operation("PlayParticles", [this] { PlayParticles(); });
}

void RewardMenuUI::OpenReward(RewardType type, std::string_view info) {
    MenuButtonsController* panels = MenuButtonsController::Required(engine());
    if (panels != nullptr) {
        panels->ShowPanel(kPanel);
    }
    const Reward* reward = Find(type);
    // The panel is already showing by now, so a kind without an entry has to hide it again; the
    // icon and texts keep their earlier content.
    if (reward == nullptr) {
        if (panels != nullptr) {
            panels->HidePanel(kPanel);
        }
        return;
    }
    if (icon != nullptr) {
        engine::Transform& transform = icon->node().transform();
        transform.scale_x = reward->scale;
        transform.scale_y = reward->scale;
        icon->set_sprite(reward->icon);
    }
    if (rewardText != nullptr) {
        LanguageManager* language = LanguageManager::Required(engine());
        // Without a language manager the caption falls back to the raw text id.
        rewardText->set_text(language != nullptr ? language->GetText(reward->text) : reward->text);
    }
    if (infoText != nullptr) {
        infoText->set_text(std::string(info));
    }
}

void RewardMenuUI::Close() {
    if (MenuButtonsController* panels = MenuButtonsController::Required(engine())) {
        panels->HidePanel(kPanel);
    }
}

void RewardMenuUI::PlaySound() {
    if (AudioManager* audio = AudioManager::Required(engine())) {
        audio->Play(kSound);
    }
}

void RewardMenuUI::PlayParticles() {
    for (engine::Node* effect : particles) {
        if (effect == nullptr) {
            continue;
        }
        // Activation alone would not replay an effect left active by an earlier reward, so its
        // animator is restarted too.
        effect->set_active(true);
        if (auto* animator = effect->get_component<engine::Animator>()) {
            animator->restart();
        }
    }
}

const RewardMenuUI::Reward* RewardMenuUI::Find(RewardType type) const {
    const auto found = std::find_if(rewards.begin(), rewards.end(),
                                    [type](const Reward& reward) { return reward.type == type; });
    return found != rewards.end() ? &*found : nullptr;
}

std::string_view RewardMenuUI::RewardTypeName(RewardType type) {
    // A negative value turns into a huge index here, so the single upper bound check covers both
    // ends and yields an empty name.
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view();
}

std::optional<RewardMenuUI::RewardType> RewardMenuUI::ParseRewardType(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        // The match is exact, including case: "Warp" gives index 4 and RewardType::Warp, while
        // "warp" gives nullopt.
        if (kTypeNames[i] == name) {
            return static_cast<RewardType>(i);
        }
    }
    return std::nullopt;
}
