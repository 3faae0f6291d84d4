// The ad captions' countdown.
#include "engine/ads/ad_network.h"

namespace engine {

// Replaces the first "*seconds*" in a copy of the caption: 5 gives "Your reward in 5 s". A caption
// without it is returned unchanged.
std::string AdCaptions::countdown_for(int seconds) const {
    static constexpr std::string_view kToken = "*seconds*";
    std::string text = countdown;
    if (const auto at = text.find(kToken); at != std::string::npos) {
        text.replace(at, kToken.size(), std::to_string(seconds));
    }
    return text;
}

} // namespace engine
