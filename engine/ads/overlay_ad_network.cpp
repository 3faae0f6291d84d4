// The desktop ad overlay's state machine: hidden, playing (counting down), finished (reward
// earned), and back to hidden when the close button is pressed.
#include "engine/ads/overlay_ad_network.h"

#include <algorithm>

namespace engine {

// Plays a rewarded video as a phase moving from Hidden to Playing to Finished, driven by poll and
// the supplied clock. A load waits in loads_ until its time comes; poll then hands the caller an
// Ad, and showing it leads back into the network through a weak pointer to self_, so nothing
// happens once the network is gone. Opened, closed and failed notices wait in pending_ for the
// next poll, while the reward and the paid notice go out from poll itself.
class OverlayAdNetwork::Ad final : public RewardedAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(std::weak_ptr<OverlayAdNetwork*> network, std::string unit_id)
        : unit_id(std::move(unit_id)), network_(std::move(network)) {}

    bool can_show() const override { return !shown && !network_.expired(); }
    void show(std::function<void(const AdReward&)> on_reward) override {
        if (auto network = network_.lock()) {
            (*network)->show(shared_from_this(), std::move(on_reward));
        }
    }

    const std::string unit_id;
    bool shown = false;

private:
    std::weak_ptr<OverlayAdNetwork*> network_;
};

OverlayAdNetwork::OverlayAdNetwork(std::function<double()> now, Timing timing)
    : now_(std::move(now)), timing_(timing), self_(std::make_shared<OverlayAdNetwork*>(this)) {}

OverlayAdNetwork::~OverlayAdNetwork() = default;

OverlayAdNetwork::Overlay OverlayAdNetwork::overlay() const {
    Overlay view;
    view.phase = phase_;
    if (phase_ == Phase::Hidden) {
        return view;
    }
    view.close_button = true;
    view.unit_id = showing_->unit_id;
    view.captions = captions_;
    if (phase_ == Phase::Playing) {
        // Started at 10 with 5 seconds to run, the view shows 3 at time 12; the maximum holds it
        // at 0 when time is up but poll has not yet moved the phase to Finished.
        view.seconds_left = std::max(0.0, started_at_ + timing_.video_seconds - now_());
    }
    return view;
}

void OverlayAdNetwork::press_close() {
    if (phase_ == Phase::Hidden) {
        return;
    }
    phase_ = Phase::Hidden;
    on_reward_ = nullptr; // closed during the countdown: skipped, nothing earned
    auto ad = std::exchange(showing_, nullptr);
    later([ad] { ad->on_closed.publish(); });
}

bool OverlayAdNetwork::press_back() {
    if (phase_ == Phase::Hidden) {
        return false;
    }
    press_close();
    return true;
}

void OverlayAdNetwork::initialize(InitializeCallback on_done) {
    later([on_done = std::move(on_done)] {
        if (on_done) {
            on_done(kReadyStatus);
        }
    });
}

void OverlayAdNetwork::load_rewarded(const std::string& unit_id, const AdRequest& /*request*/,
                                     LoadCallback on_loaded) {
    loads_.push_back({unit_id, now_() + timing_.load_seconds, std::move(on_loaded)});
}

void OverlayAdNetwork::show(const std::shared_ptr<Ad>& ad,
                            std::function<void(const AdReward&)> on_reward) {
    // An ad refused because another is on screen keeps shown false, so it can be tried again once
    // that one closes.
    if (ad->shown || phase_ != Phase::Hidden) {
        const char* why = ad->shown ? "The video was already shown" : "Another video is on screen";
        later([ad, why] { ad->on_failed_to_show.publish(AdError{why}); });
        return;
    }
    ad->shown = true;
    showing_ = ad;
    on_reward_ = std::move(on_reward);
    phase_ = Phase::Playing;
    started_at_ = now_();
    later([ad] { ad->on_opened.publish(); });
}

void OverlayAdNetwork::poll() {
    const double time = now_();
    // A delivery may queue more: those land in the emptied pending_ and wait for the next poll, so
    // the vector being walked does not change.
    auto due = std::exchange(pending_, {});
    for (auto& delivery : due) {
        delivery();
    }

    // Due loads leave loads_ before their callbacks run, since a callback may ask for another load
    // and so grow loads_.
    std::vector<PendingLoad> ready;
    std::erase_if(loads_, [&](PendingLoad& load) {
        if (load.ready_at > time) {
            return false;
        }
        ready.push_back(std::move(load));
        return true;
    });
    for (PendingLoad& load : ready) {
        if (load.on_loaded) {
            load.on_loaded(std::make_shared<Ad>(self_, load.unit_id), std::nullopt);
        }
    }

    if (phase_ == Phase::Playing && time >= started_at_ + timing_.video_seconds) {
        phase_ = Phase::Finished;
        // The reward callback may press close, which empties showing_; this copy keeps the ad for
        // the paid notice.
        auto ad = showing_;
        if (auto on_reward = std::exchange(on_reward_, nullptr)) {
            on_reward(AdReward{"Reward", 1.0});
        }
        ad->on_paid.publish(AdValue{0, "USD"});
    }
}

} // namespace engine
