// Showing a goal on its card.
#include "game/goals/goal_card.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/goals/achievement_manager.h"
#include "game/ui/language_manager.h"

#include <algorithm>

namespace {

// The game's inline icons: 0 the gold coin, 1 the gem.
constexpr const char* kGemIcon = "<sprite=1>";
constexpr std::string_view kCompletedText = "Completed";

} // namespace

std::string GoalCard::RewardText(std::int32_t gems) {
    return std::string(kGemIcon) + " " + std::to_string(gems);
}

std::string GoalCard::TitleFor(std::string title, std::uint32_t target) {
    const std::string_view marker = AchievementManager::kAmountMarker;
    const std::string amount = std::to_string(target);
    // The search resumes behind the inserted number, so inserted text is not scanned again. In
    // "Merge *amount*" with target 50 the marker is found at 6, and the next search starts at 8.
    for (std::size_t at = title.find(marker); at != std::string::npos;
         at = title.find(marker, at + amount.size())) {
        title.replace(at, marker.size(), amount);
    }
    return title;
}

// Decides only whether the button is there at all; whether it can be pressed is settled in
// ShowProgress.
void GoalCard::ShowReward(std::int32_t gems, bool completed) const {
    if (reward != nullptr) {
        reward->set_text(completed ? std::string() : RewardText(gems));
    }
    if (button != nullptr) {
        button->set_active(!completed);
    }
}

void GoalCard::ShowProgress(engine::Engine& engine, std::uint32_t current, std::uint32_t target,
                            bool completed) const {
    if (progress != nullptr) {
        // A completed goal fills the bar whatever its count says, and the cap stops an overshoot:
        // 12 of 50 fills 0.24, while 60 of 50 fills 1.0.
        const std::uint32_t shown = completed ? target : std::min(current, target);
        // A zero target gives a full bar instead of a division by zero.
        progress->set_fill_amount(
            target > 0 ? static_cast<float>(shown) / static_cast<float>(target) : 1.0f);
    }
    if (progressText != nullptr) {
        if (completed) {
            LanguageManager* languages = LanguageManager::Required(engine);
            // Without the language manager the text id itself is shown, which is readable English.
            progressText->set_text(languages != nullptr ? languages->GetText(kCompletedText)
                                                        : std::string(kCompletedText));
        } else {
            // The count is not capped here, unlike the bar: 60 of 50 reads "60/50".
            progressText->set_text(std::to_string(current) + "/" + std::to_string(target));
        }
    }
    // The button's state and its picture both come from this one value, so they can't disagree.
    const bool enabled = current >= target && !completed;
    if (button != nullptr) {
        if (auto* clickable = button->get_component<engine::ui::Button>()) {
            clickable->set_interactable(enabled);
        }
    }
    if (buttonImage != nullptr) {
        buttonImage->set_sprite(enabled ? enableButton : disableButton);
    }
    if (tick != nullptr) {
        tick->set_active(completed);
    }
}

void GoalCard::ShowTitle(const std::string& text) const {
    if (title != nullptr) {
        title->set_text(text);
    }
}
