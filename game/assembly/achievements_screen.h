// The contents of the "Achievements" panel: the scrolling list of the daily quests' cards under
// their heading and the achievements' cards under theirs, and the two card templates (parchment
// cards with the milestone's plant, the title, a progress bar with its count, the gem reward, the
// claim button and the done mark).
#pragma once

namespace engine {
class Node;
}

namespace achievements_screen {

// Dresses the panel's frame `screen` (its title and close button already there).
void Build(engine::Node& screen);

} // namespace achievements_screen
