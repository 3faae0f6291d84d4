// The ranking panel's contents, built into its frame ("RankingScreen"): the scrolling list of
// rows on a sand-coloured board, the status text, and the templates of the rows and the two
// headings. The templates belong to the scene's builder, which outlives the scene.
#pragma once

#include "engine/scene/template.h"

#include <string_view>

namespace engine {
class Node;
}

namespace ranking_panel {

// Names of the objects that tests and automation reach.
inline constexpr std::string_view kList = "RankList";
inline constexpr std::string_view kRows = "RankRows";
inline constexpr std::string_view kStatus = "RankStatus";
inline constexpr std::string_view kRow = "RankRow";

struct Templates {
    engine::Template row;
    engine::Template topHeading;
    engine::Template aroundHeading;
    Templates();
};

// Adds the list, the status text and the panel's RankMenuUI to `screen`.
void Build(engine::Node& screen, const Templates& templates);

} // namespace ranking_panel
