// The contents of the plant shop ("Shop"), the upgrades screen ("Upgrades"), the level-up screen
// ("Level") and the new plant screen ("Unlock"): parchment cards with the plants' pictures, the
// coloured buy and feed buttons, the level badge with its rewards, the new plant between the one
// it grew from and the next, with its bars.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace item_screens {

// Each dresses the panel's frame `screen` (its title and close button already there).
void BuildShopScreen(engine::Node& screen);
void BuildUpgradesScreen(engine::Node& screen);
// The level screen's own button and the back key close it, paying its reward: the frame's close
// button `close` is hidden.
void BuildLevelScreen(engine::Node& screen, engine::Node* close,
                      std::function<bool()> backKeyPressed);
void BuildUnlockScreen(engine::Node& screen);

} // namespace item_screens
