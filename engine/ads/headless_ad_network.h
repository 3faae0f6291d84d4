// The headless ad network: tests and the automation command `ad complete|skip|fail` script how
// the next videos end, and it records what the game asked for. Loads and showings complete on
// the next poll (the next frame). Nothing scripted: loads succeed and videos are watched to the
// end (the default outcome can be changed).
//
// Outcomes are used in order, each by the first call it applies to: `Complete` and `Skip` by the
// next showing; `Fail` by the next load (it fails) or, when a loaded video is shown first, by that
// showing (it fails to show); `FailToShow` by the next showing only.
//
// A video shown is on screen until its outcome is delivered; the back key meanwhile closes it
// early, whatever was scripted: a skip.
#pragma once

#include "engine/ads/ad_network.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdOutcome { Complete, Skip, Fail, FailToShow };

class HeadlessAdNetwork final : public AdNetwork {
public:
    HeadlessAdNetwork();
    ~HeadlessAdNetwork() override;
    HeadlessAdNetwork(const HeadlessAdNetwork&) = delete;
    HeadlessAdNetwork& operator=(const HeadlessAdNetwork&) = delete;

    // Queues the outcome named "complete", "skip" or "fail"; false (nothing queued) otherwise.
    bool script(std::string_view word);
    void script(AdOutcome outcome);
    // The outcome of showings and loads when nothing is scripted.
    void set_default_outcome(AdOutcome outcome) { default_outcome_ = outcome; }
    // The next `initialize` throws this message, as a network that cannot start does.
    void fail_initialization(std::string message) { initialization_failure_ = std::move(message); }

    void initialize(InitializeCallback on_done) override;
    void load_rewarded(const std::string& unit_id, const AdRequest& request,
                       LoadCallback on_loaded) override;
    void poll() override;
    bool press_back() override;
    // Kept, not drawn: the words a video screen would show.
    void set_captions(const AdCaptions& captions) override { captions_ = captions; }
    const AdCaptions& captions() const { return captions_; }

    // The ad unit ids of every load asked for, in order.
    const std::vector<std::string>& loads() const { return loads_; }
    // How many videos were shown.
    std::size_t shows() const { return shows_; }
    std::size_t outcomes_scripted() const { return outcomes_.size(); }

    // The ad error texts the double reports.
    static constexpr std::string_view kNoFill = "No fill (scripted)";
    static constexpr std::string_view kShowFailed = "The video could not be shown (scripted)";
    static constexpr std::string_view kReadyStatus = "Headless ad network ready";

private:
    AdCaptions captions_;
    class Ad;

    // Takes the outcome of a showing (true) or a load (false).
    AdOutcome take(bool showing);
    void show(const std::shared_ptr<Ad>& ad, std::function<void(const AdReward&)> on_reward);
    void later(std::function<void()> delivery) { pending_.push_back(std::move(delivery)); }

    std::deque<AdOutcome> outcomes_;
    AdOutcome default_outcome_ = AdOutcome::Complete;
    std::string initialization_failure_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::string> loads_;
    std::size_t shows_ = 0;
    // Set by the back key for the video on screen; it expires once that video's outcome is
    // delivered.
    std::weak_ptr<bool> closed_early_;
    // Loaded ads reach the network through this; it expires with the network.
    std::shared_ptr<HeadlessAdNetwork*> self_;
};

} // namespace engine
