// Rewarded videos: requests, loads, showings, the reward hand-over and the video's handlers.
#include "game/store/google_ads_manager.h"

#include "engine/core/call_site.h"
#include "game/core/routine_host.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {

// Gives a readable type name for the log, falling back to the raw name when demangling fails.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    // The demangled buffer is allocated with malloc and belongs to the caller; the name was copied
    // above, and freeing null is harmless.
    std::free(readable);
    return name;
}

} // namespace

// Ties one loaded video to the handlers connected to it, keeping the video alive while they are
// connected.
struct GoogleAdsManager::Subscription {
    std::shared_ptr<engine::RewardedAd> ad;
    engine::Connections connections;
    bool finished = false; // closed or failed to show: no handler of it is due any more
};

// self_ is a shared token holding the manager's address. Network callbacks and the reward routine
// keep only a weak pointer to it, so once the manager is gone their lock fails and they do
// nothing.
GoogleAdsManager::GoogleAdsManager(engine::Engine& engine)
    : SingletonAsset(engine), self_(std::make_shared<GoogleAdsManager*>(this)) {}

// Defined here, where Subscription is a complete type, because destroying the unique pointers to
// it needs its definition.
GoogleAdsManager::~GoogleAdsManager() = default;

void GoogleAdsManager::ApplySettings(const AdSettings& settings) {
    publisherId = settings.publisherId;
    videoAndroidId = settings.videoAndroidId;
}

std::string GoogleAdsManager::RewardedAdUnitId() const {
    // With publisher id "123" and video id "456" the result is "ca-app-pub-123/456".
    return "ca-app-pub-" + publisherId + "/" + videoAndroidId;
}

void GoogleAdsManager::onAwake() {
    rewardBasedVideo = nullptr;
    fetchingVideo = false;
    giveReward = false;
    videoTitle.clear();
    rewardCallback = nullptr;
    requestWaiting = false;
    subscriptions_.clear();
}

void GoogleAdsManager::onStart() {
    InitializeNetwork();
}

void GoogleAdsManager::InitializeNetwork() {
    // The network may fail to start at all; loads are still attempted afterwards.
    try {
        engine().ads().initialize([self = std::weak_ptr(self_)](const std::string& status) {
            if (auto manager = self.lock()) {
                (*manager)->engine().log().info("Ads Initilized: " + status);
            }
        });
    } catch (const std::exception& failure) {
        const engine::CallSite where{__FILE__, __LINE__, __PRETTY_FUNCTION__};
        engine().log().error(failure.what());
        engine().log().error(TypeName(typeid(failure)));
        engine().log().error(std::string("at ") + where.function + " (" + where.file + ":" +
                             std::to_string(where.line) + ")");
    } catch (...) {
        const engine::CallSite where{__FILE__, __LINE__, __PRETTY_FUNCTION__};
        engine().log().error("The ad network could not be initialised");
        engine().log().error("unknown exception");
        engine().log().error(std::string("at ") + where.function + " (" + where.file + ":" +
                             std::to_string(where.line) + ")");
    }
}

void GoogleAdsManager::ShowRewardBasedVideo(std::function<void()> reward, std::string videoTitle) {
    // There is one slot for the tag and one for the reward, so a request made while another still
    // waits for its load replaces it.
    this->videoTitle = std::move(videoTitle);
    rewardCallback = std::move(reward);
    if (rewardBasedVideo != nullptr && rewardBasedVideo->can_show()) {
        ShowVideo();
        return;
    }
    // Tells HandleLoaded to show the video as soon as it arrives. It is set before the request
    // because a load may already be running, and that load then serves this request.
    requestWaiting = true;
    RequestRewardBasedVideo();
}

void GoogleAdsManager::RequestRewardBasedVideo() {
    engine().log().info(std::string("RequestRewardBasedVideo ") +
                        (fetchingVideo ? "True" : "False"));
    if (fetchingVideo) {
        return;
    }
    // Set before the load starts: if the answer came within the call, setting it afterwards would
    // leave it true and block each later request.
    fetchingVideo = true;
    engine().ads().load_rewarded(
        RewardedAdUnitId(), engine::AdRequest{},
        [self = std::weak_ptr(self_)](std::shared_ptr<engine::RewardedAd> ad,
                                      std::optional<engine::AdError> error) {
            auto manager = self.lock();
            if (manager == nullptr) {
                return;
            }
            if (ad != nullptr) {
                (*manager)->HandleLoaded(std::move(ad));
            } else {
                (*manager)->HandleLoadFailed(error.value_or(engine::AdError{"no ad"}));
            }
        });
    onVideoIsBeingLoaded.publish();
}

void GoogleAdsManager::HandleLoaded(std::shared_ptr<engine::RewardedAd> ad) {
    // Finished subscriptions are dropped at the next load, not in their own handlers, which are
    // still running from a connection the subscription owns.
    std::erase_if(subscriptions_, [](const auto& subscription) { return subscription->finished; });
    rewardBasedVideo = std::move(ad);
    auto subscription = std::make_unique<Subscription>();
    // The reference the handlers capture stays valid when the unique pointer moves into the list,
    // since the object itself does not move.
    Subscription& handlers = *subscription;
    handlers.ad = rewardBasedVideo;
    // The connections die with the manager, so the handlers may hold it directly.
    handlers.connections +=
        handlers.ad->on_closed.connect([this, &handlers] { HandleClosed(handlers); });
    handlers.connections += handlers.ad->on_failed_to_show.connect(
        [this, &handlers](const engine::AdError& error) { HandleFailedToShow(handlers, error); });
    handlers.connections +=
        handlers.ad->on_opened.connect([this] { engine().log().info("Ad started showing."); });
    handlers.connections += handlers.ad->on_paid.connect(
        [this](const engine::AdValue&) { engine().log().info("Ad paid event."); });
    subscriptions_.push_back(std::move(subscription));

    onVideoLoaded.publish();
    fetchingVideo = false;
    // A load asked for by a player's request is shown at once; one started after a close or a
    // failed showing just waits in rewardBasedVideo.
    if (requestWaiting) {
        ShowVideo();
    }
}

void GoogleAdsManager::HandleLoadFailed(const engine::AdError& error) {
    engine().log().error("Error al cargar rewarded: " + error.message);
    fetchingVideo = false;
    requestWaiting = false; // the request ends here; the next one loads again
    onVideoFailedLoaded.publish();
}

void GoogleAdsManager::ShowVideo() {
    fetchingVideo = false;
    // Each showing starts unpaid; otherwise a skipped video following a paid one would not be
    // reported as skipped.
    giveReward = false;
    requestWaiting = false;
    rewardBasedVideo->show([self = std::weak_ptr(self_)](const engine::AdReward&) {
        if (auto manager = self.lock()) {
            (*manager)->HandleReward();
        }
    });
}

void GoogleAdsManager::HandleReward() {
    // Marked paid at once, so that a close reported before the hand-over is not a skip. The
    // reward and tag are this video's: a request made in the meantime cannot take them.
    giveReward = true;
    // Emptying the slot means a second reward report for the same showing finds no callback to
    // run.
    std::function<void()> reward = std::exchange(rewardCallback, nullptr);
    std::string title = videoTitle;
    RoutineHost* host = RoutineHost::Instance();
    if (host == nullptr) {
        engine().log().warning("No routine host: the video reward \"" + title +
                               "\" is handed over at once.");
        // With no host to run the one-frame wait, the reward is paid within the network's callback
        // instead of being lost.
        PayReward(reward, title);
        return;
    }
    host->StartRoutine(HandOverReward(self_, std::move(reward), std::move(title)));
}

// The arguments are taken by value because a coroutine's frame keeps copies of them across the
// wait, whereas references could dangle. The weak pointer lets the manager go during that frame,
// in which case nothing is paid.
engine::Routine GoogleAdsManager::HandOverReward(std::weak_ptr<GoogleAdsManager*> self,
                                                 std::function<void()> reward, std::string title) {
    co_await engine::next_frame();
    if (auto manager = self.lock()) {
        (*manager)->PayReward(reward, title);
    }
}

void GoogleAdsManager::PayReward(const std::function<void()>& reward, const std::string& title) {
    giveReward = true;
    // A request may come without a callback; its completion is still published under the tag.
    if (reward) {
        reward();
    }
    onAdCompleted.publish(title);
}

void GoogleAdsManager::HandleClosed(Subscription& subscription) {
    subscription.finished = true;
    // True only when the reward was reported before the close, as HandleReward sets the flag
    // without waiting for the hand-over.
    if (!giveReward) {
        onAdSkipped.publish(std::string(kSkippedTag));
    }
    RequestRewardBasedVideo(); // so that a video is ready for the next request
}

void GoogleAdsManager::HandleFailedToShow(Subscription& subscription,
                                          const engine::AdError& error) {
    // A failed showing publishes neither a skip nor a completion; it is logged and another video
    // is loaded.
    subscription.finished = true;
    engine().log().error("Ad failed to show: " + error.message);
    RequestRewardBasedVideo();
}
