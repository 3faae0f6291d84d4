// The flying coins of the game screen: the coin creator that turns every grant made on top into
// coins that burst from the middle of the board and fly to their currency's counter (gold and
// gems, and experience to the level star). They draw on the "Effects" layer, above the plants;
// the interface draws over every world sprite, so a coin disappears into its counter on arrival.
#pragma once

#include <string_view>

namespace engine {
class Scene;
}
class CoinCreator;
class CoinsUI;

namespace flying_coins {

inline constexpr std::string_view kCreator = "CoinCreator";
inline constexpr std::string_view kContainer = "FlyingCoins";
// A coin's picture, in world units: about half a counter icon on the board's camera.
inline constexpr float kCoinSize = 0.7f;
// How much harder than the creator's own pushes the coins burst out before they home in.
inline constexpr float kBurst = 2.0f;

// Adds the creator and the coins' parent as roots of `scene`, the coins flying to `bar`'s
// collectors, and returns the creator.
CoinCreator& Build(engine::Scene& scene, const CoinsUI& bar);

} // namespace flying_coins
