// The desktop's ad network: no ad service is reached. A rewarded "video" is an overlay that the
// window draws over the game: a countdown of a few seconds and a close button. Watching until the
// countdown ends earns the reward; pressing close before that skips the video. Loads take a
// moment, as a real network's do. The overlay's state is all here; the window only draws it and
// forwards the close button.
#pragma once

#include "engine/ads/ad_network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OverlayAdNetwork final : public AdNetwork {
public:
    struct Timing {
        double load_seconds = 0.5;
        double video_seconds = 5.0;
    };
    enum class Phase { Hidden, Playing, Finished };
    // What the window draws.
    struct Overlay {
        Phase phase = Phase::Hidden;
        double seconds_left = 0.0; // the countdown; 0 once the reward is earned
        bool close_button = false;
        std::string unit_id; // the ad unit the video was loaded for
        AdCaptions captions;
    };

    // `now` is the clock the overlay's times run on, in seconds.
    explicit OverlayAdNetwork(std::function<double()> now) : OverlayAdNetwork(std::move(now), {}) {}
    OverlayAdNetwork(std::function<double()> now, Timing timing);
    ~OverlayAdNetwork() override;
    OverlayAdNetwork(const OverlayAdNetwork&) = delete;
    OverlayAdNetwork& operator=(const OverlayAdNetwork&) = delete;

    Overlay overlay() const;
    // The overlay's close button; nothing while no video is on screen.
    void press_close();

    void initialize(InitializeCallback on_done) override;
    void load_rewarded(const std::string& unit_id, const AdRequest& request,
                       LoadCallback on_loaded) override;
    void poll() override;
    // The close button's press while the overlay is on screen.
    bool press_back() override;
    void set_captions(const AdCaptions& captions) override { captions_ = captions; }

    static constexpr const char* kReadyStatus = "Desktop ad overlay ready";

private:
    class Ad;
    struct PendingLoad {
        std::string unit_id;
        double ready_at = 0.0;
        LoadCallback on_loaded;
    };

    void show(const std::shared_ptr<Ad>& ad, std::function<void(const AdReward&)> on_reward);
    void later(std::function<void()> delivery) { pending_.push_back(std::move(delivery)); }

    std::function<double()> now_;
    AdCaptions captions_;
    Timing timing_;
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> pending_;
    // The video on screen.
    std::shared_ptr<Ad> showing_;
    std::function<void(const AdReward&)> on_reward_;
    Phase phase_ = Phase::Hidden;
    double started_at_ = 0.0;
    std::shared_ptr<OverlayAdNetwork*> self_;
};

} // namespace engine
