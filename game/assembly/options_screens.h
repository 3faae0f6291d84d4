// The layouts of the options panel ("Options"), the rating panel ("Rate" / "RatePanel") and the
// exit prompt ("Exit") inside the frames the panel registry gives them.
#pragma once

#include <string_view>

namespace engine {
class Node;
}

namespace options_screens {

// Names that tests and automation reach.
inline constexpr std::string_view kStatsTabButton = "OptionsStatsTab";
inline constexpr std::string_view kSettingsTabButton = "OptionsSettingsTab";
inline constexpr std::string_view kStats = "OptionsStats";
inline constexpr std::string_view kSettings = "OptionsSettings";
inline constexpr std::string_view kNicknameField = "NicknameField";
inline constexpr std::string_view kRenameButton = "RenameButton";
inline constexpr std::string_view kMusicSlider = "MusicSlider";
inline constexpr std::string_view kEffectsSlider = "EffectsSlider";
inline constexpr std::string_view kRankValue = "RankValue";
inline constexpr std::string_view kPrivacyButton = "PrivacyButton";
// Followed by the language document's name ("LanguageSpanish").
inline constexpr std::string_view kLanguageButton = "Language";
inline constexpr std::string_view kRateButton = "RateButton";
inline constexpr std::string_view kRateLaterButton = "RateLaterButton";
inline constexpr std::string_view kRateIcon = "RateIcon";
inline constexpr std::string_view kQuitButton = "QuitButton";
inline constexpr std::string_view kStayButton = "StayButton";

void BuildOptionsScreen(engine::Node& screen);
void BuildRateScreen(engine::Node& screen);
void BuildExitScreen(engine::Node& screen);

} // namespace options_screens
