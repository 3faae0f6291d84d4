// The binding to the ad network for rewarded videos. A request stores its tag and reward and
// shows the loaded video, or loads one and shows it as soon as it has loaded. The reward is
// handed to the game one frame after the network reports it, in a routine on the routine host,
// so that it runs in the frame loop like all other game logic.
//
// After a video closes or fails to show, the next one is loaded at once. A video that finishes
// loading while no request waits for it is held and shown by the next request; so each request
// shows at most one video and pays its own reward at most once.
#pragma once

#include "engine/ads/ad_network.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/core/singleton_asset.h"
#include "game/store/ad_settings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GoogleAdsManager : public SingletonAsset<GoogleAdsManager> {
public:
    explicit GoogleAdsManager(engine::Engine& engine);
    ~GoogleAdsManager() override;

    // Authored with the game (assets/content/ads.json).
    std::string publisherId;
    std::string videoAndroidId;
    void ApplySettings(const AdSettings& settings);
    // "ca-app-pub-" + publisherId + "/" + videoAndroidId.
    std::string RewardedAdUnitId() const;

    std::shared_ptr<engine::RewardedAd> rewardBasedVideo; // the last video loaded, or none
    bool fetchingVideo = false;                           // a load is in progress
    bool giveReward = false;                              // the current video has paid
    std::string videoTitle;                               // tag of the current request
    std::function<void()> rewardCallback;                 // runs when the current video pays
    bool requestWaiting = false; // a request waits for the load in progress

    engine::Event<> onVideoIsBeingLoaded;
    engine::Event<> onVideoLoaded;
    engine::Event<> onVideoFailedLoaded;
    engine::Event<const std::string&> onAdCompleted; // the request's tag
    engine::Event<const std::string&> onAdSkipped;   // always kSkippedTag

    static constexpr std::string_view kSkippedTag = "RewardedVideo";

    // Shows a rewarded video; `reward` runs once the player has earned it. A newer request
    // replaces an older one that is still waiting.
    void ShowRewardBasedVideo(std::function<void()> reward, std::string videoTitle);

    void onAwake() override;
    void onStart() override;

private:
    struct Subscription;

    void InitializeNetwork();
    void RequestRewardBasedVideo();
    void ShowVideo();
    void HandleLoaded(std::shared_ptr<engine::RewardedAd> ad);
    void HandleLoadFailed(const engine::AdError& error);
    void HandleReward();
    void HandleClosed(Subscription& subscription);
    void HandleFailedToShow(Subscription& subscription, const engine::AdError& error);
    static engine::Routine HandOverReward(std::weak_ptr<GoogleAdsManager*> self,
                                          std::function<void()> reward, std::string title);
    void PayReward(const std::function<void()>& reward, const std::string& title);

    std::vector<std::unique_ptr<Subscription>> subscriptions_; // handlers on loaded videos
    // Callbacks that the network or the routine host run later reach the manager through
    // this; it expires with the manager.
    std::shared_ptr<GoogleAdsManager*> self_;
};
