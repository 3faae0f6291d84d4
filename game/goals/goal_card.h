// What an achievement card and a quest card both show: the title, the progress bar and its text,
// the reward, the claim button with its enabled and disabled pictures, and the done mark. The
// panel's layout builds the elements and hands them in; any that is missing is left out.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class Node;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

struct GoalCard {
    engine::ui::Image* progress = nullptr; // filled from the left
    engine::ui::Text* progressText = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* reward = nullptr;
    engine::Node* button = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    std::string enableButton = "button_green";
    std::string disableButton = "button_grey";
    engine::Node* tick = nullptr;

    // The reward text of a goal not yet claimed: the inline gem icon, then the gems.
    static std::string RewardText(std::int32_t gems);
    // "*amount*" in `title` replaced by `target` everywhere.
    static std::string TitleFor(std::string title, std::uint32_t target);

    // Shows the reward (empty once claimed) and the claim button only while not claimed.
    void ShowReward(std::int32_t gems, bool completed) const;
    // The bar (full once claimed), "12/50" or the localised "Completed", the button enabled
    // while claimable, and the done mark once claimed.
    void ShowProgress(engine::Engine& engine, std::uint32_t current, std::uint32_t target,
                      bool completed) const;
    void ShowTitle(const std::string& text) const;
};
