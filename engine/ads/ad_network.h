// The mobile ad network, as the game uses it: initialise it once, load rewarded videos for an
// ad unit id, show a loaded one. Every callback and event runs inside `poll`, which the engine
// calls once per frame on the main thread, never inside the call that caused it.
#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct AdError {
    std::string message;
};

// What the player earned by watching to the end.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// What the network paid for one showing.
struct AdValue {
    std::int64_t value_micros = 0;
    std::string currency_code;
};

// The targeting sent with a load; the game sends the default one.
struct AdRequest {};

// One loaded rewarded video. It can be shown once; its events fire for that showing: opened
// when it is on screen, paid when the network counted it, then closed (the player left it) or
// failed-to-show (it never appeared), exactly one of the two.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool can_show() const = 0;
    // Shows the video; `on_reward` runs when the player has earned the reward.
    virtual void show(std::function<void(const AdReward&)> on_reward) = 0;

    Event<> on_opened;
    Event<> on_closed;
    Event<const AdError&> on_failed_to_show;
    Event<const AdValue&> on_paid;
};

// The words a network that draws its own video screen shows, in the player's language. The
// countdown holds "*seconds*" where the seconds left go.
struct AdCaptions {
    std::string title = "Rewarded video";
    std::string countdown = "Your reward in *seconds* s";
    std::string earned = "Reward earned!";

    // The countdown with the seconds filled in.
    std::string countdown_for(int seconds) const;
};

class AdNetwork {
public:
    using InitializeCallback = std::function<void(const std::string& status)>;
    // Exactly one of the two is set: the loaded ad or why none came.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

    virtual ~AdNetwork() = default;
    // Starts the network; `on_done` gets its status in words. May throw when the network
    // cannot start at all.
    virtual void initialize(InitializeCallback on_done) = 0;
    // Starts loading one rewarded video; `on_loaded` runs once.
    virtual void load_rewarded(const std::string& unit_id, const AdRequest& request,
                               LoadCallback on_loaded) = 0;
    // Delivers the callbacks and events that are due.
    virtual void poll() = 0;
    // The device's back key. While a video is on screen the key is the video's: it closes the
    // video as its close button would (before the end, a skip: nothing is earned) and returns
    // true, so that nothing behind the video sees the key. False when no video is on screen.
    virtual bool press_back() { return false; }
    // The words of the network's own video screen; a network that draws none ignores them.
    virtual void set_captions(const AdCaptions& /*captions*/) {}
};

} // namespace engine
