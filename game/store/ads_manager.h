// The advertising facade the game calls: `RewardVideo(reward, tag)` shows a rewarded video
// through GoogleAdsManager, and the ad switches tuned in the backend's title data are kept in
// `ads` (the rewarded flow does not consult them; they are held for the game).
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "game/core/singleton_asset.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>

class AdsManager : public SingletonAsset<AdsManager> {
public:
    explicit AdsManager(engine::Engine& engine) : SingletonAsset(engine) {}

    struct Ads {
        bool videoSwitch = false;
        bool interstitialSwitch = false;
        bool bannerSwitch = false;
        static constexpr auto record_fields() {
            return std::tuple{engine::field("videoSwitch", &Ads::videoSwitch),
                              engine::field("interstitialSwitch", &Ads::interstitialSwitch),
                              engine::field("bannerSwitch", &Ads::bannerSwitch)};
        }
    };

    // The tuned switches per platform; this game runs the `android` ones.
    struct TitleData {
        Ads iOS{true, true, false};
        Ads android{};
        static constexpr std::string_view record_key() { return "AdsManager+TitleData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("iOS", &TitleData::iOS),
                              engine::field("android", &TitleData::android)};
        }
    };

    // The tag of a request whose tag is absent or only blanks.
    static constexpr std::string_view kDefaultTag = "default";

    // The current switches: all off until the title data loads.
    Ads ads;

    // Requests a rewarded video; `reward` runs once the player has earned it.
    void RewardVideo(std::function<void()> reward, std::string_view tag = {});
    // The tag as sent: "default" for one that is absent or only blanks.
    static std::string Tag(std::string_view tag);

    void onAwake() override;
    void onStart() override;

private:
    engine::Connection titleDataLoaded_;
};
