// The headless ad network: scripted outcomes, delivered on the next poll.
#include "engine/ads/headless_ad_network.h"

#include <stdexcept>

namespace engine {

// Plays ads from a queue of scripted outcomes instead of a real network. Loading and showing each
// settle their outcome at once through take, then leave the callbacks and events to a delivery
// that poll runs. An ad reaches its network through a weak pointer, so one that outlives the
// network can no longer be shown and its show does nothing. The ad shares ownership of itself with
// the deliveries, which keeps it alive until its events have fired.
class HeadlessAdNetwork::Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
public:
    explicit Ad(std::weak_ptr<HeadlessAdNetwork*> network) : network_(std::move(network)) {}

    bool can_show() const override { return !shown && !network_.expired(); }
    void show(std::function<void(const AdReward&)> on_reward) override {
        if (auto network = network_.lock()) {
            (*network)->show(shared_from_this(), std::move(on_reward));
        }
    }

    bool shown = false;

private:
    std::weak_ptr<HeadlessAdNetwork*> network_;
};

// self_ holds this network's address; when it is destroyed with the network, the ads' weak
// pointers expire.
HeadlessAdNetwork::HeadlessAdNetwork() : self_(std::make_shared<HeadlessAdNetwork*>(this)) {}

HeadlessAdNetwork::~HeadlessAdNetwork() = default;

// Words must match exactly. An unknown word queues nothing and returns false; FailToShow has no
// word and needs the other overload.
bool HeadlessAdNetwork::script(std::string_view word) {
    if (word == "complete") {
        script(AdOutcome::Complete);
    } else if (word == "skip") {
        script(AdOutcome::Skip);
    } else if (word == "fail") {
        script(AdOutcome::Fail);
    } else {
        return false;
    }
    return true;
}

void HeadlessAdNetwork::script(AdOutcome outcome) {
    outcomes_.push_back(outcome);
}

// A load consumes only a Fail at the front, while a showing consumes whatever is there. With Skip
// and Fail queued, the first load succeeds, its showing is skipped and the next load fails. An
// empty queue gives the default to both.
AdOutcome HeadlessAdNetwork::take(bool showing) {
    if (outcomes_.empty()) {
        return default_outcome_;
    }
    const AdOutcome next = outcomes_.front();
    if (showing || next == AdOutcome::Fail) {
        outcomes_.pop_front();
        return next;
    }
    return AdOutcome::Complete; // the next outcome waits for a showing; this load succeeds
}

void HeadlessAdNetwork::initialize(InitializeCallback on_done) {
    // The exchange clears the message, so the failure happens once and the next call succeeds.
    if (!initialization_failure_.empty()) {
        throw std::runtime_error(std::exchange(initialization_failure_, {}));
    }
    later([on_done = std::move(on_done)] {
        if (on_done) {
            on_done(std::string(kReadyStatus));
        }
    });
}

void HeadlessAdNetwork::load_rewarded(const std::string& unit_id, const AdRequest& /*request*/,
                                      LoadCallback on_loaded) {
    loads_.push_back(unit_id);
    const bool fails = take(false) == AdOutcome::Fail;
    auto ad = fails ? nullptr : std::make_shared<Ad>(self_);
    later([ad, fails, on_loaded = std::move(on_loaded)] {
        if (!on_loaded) {
            return;
        }
        if (fails) {
            on_loaded(nullptr, AdError{std::string(kNoFill)});
        } else {
            on_loaded(ad, std::nullopt);
        }
    });
}

void HeadlessAdNetwork::show(const std::shared_ptr<Ad>& ad,
                             std::function<void(const AdReward&)> on_reward) {
    // A repeated showing fails without using up an outcome or raising shows_.
    if (ad->shown) {
        later([ad] { ad->on_failed_to_show.publish(AdError{"The video was already shown"}); });
        return;
    }
    ad->shown = true;
    ++shows_;
    const AdOutcome outcome = take(true);
    // A Fail can reach a showing when no load came in between to consume it; it then acts like
    // FailToShow.
    if (outcome == AdOutcome::Fail || outcome == AdOutcome::FailToShow) {
        later([ad] { ad->on_failed_to_show.publish(AdError{std::string(kShowFailed)}); });
        return;
    }
    // The delivery below owns this flag and closed_early_ only observes it, so press_back can
    // still turn the waiting showing into a skip, and finds nothing once the delivery is gone.
    auto closed_early = std::make_shared<bool>(outcome == AdOutcome::Skip);
    closed_early_ = closed_early;
    later([ad, closed_early, on_reward = std::move(on_reward)] {
        ad->on_opened.publish();
        // The flag is read at delivery, not when show was called, so a back press in between
        // counts. A skipped video publishes only opened and closed.
        if (!*closed_early) {
            if (on_reward) {
                on_reward(AdReward{"Reward", 1.0});
            }
            ad->on_paid.publish(AdValue{1000, "USD"});
        }
        ad->on_closed.publish();
    });
}

bool HeadlessAdNetwork::press_back() {
    const auto closed_early = closed_early_.lock();
    if (closed_early == nullptr) {
        return false;
    }
    *closed_early = true;
    return true;
}

void HeadlessAdNetwork::poll() {
    // What these deliveries start is delivered on the next poll, as a real network would.
    auto due = std::exchange(pending_, {});
    for (auto& delivery : due) {
        delivery();
    }
}

} // namespace engine
