// The advertising facade and its tuned switches.
#include "game/store/ads_manager.h"

#include "game/core/data_manager.h"
#include "game/store/google_ads_manager.h"

#include <algorithm>
#include <cctype>

std::string AdsManager::Tag(std::string_view tag) {
    // An empty range satisfies all_of, so "" and "  " both become "default", while " menu" is
    // returned with its blank kept.
    const bool blank = std::all_of(tag.begin(), tag.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    });
    return blank ? std::string(kDefaultTag) : std::string(tag);
}

void AdsManager::RewardVideo(std::function<void()> reward, std::string_view tag) {
    GoogleAdsManager* network = GoogleAdsManager::Instance();
    // Without a network manager the request ends here and the reward does not run.
    if (network == nullptr) {
        engine().log().error("No GoogleAdsManager: the video \"" + Tag(tag) + "\" cannot be shown");
        return;
    }
    network->ShowRewardBasedVideo(std::move(reward), Tag(tag));
}

void AdsManager::onAwake() {
    ads = Ads{};
}

void AdsManager::onStart() {
    ads = Ads{};
    if (DataManager* store = DataManager::Required(engine())) {
        // Assigned to a single member, so a later start replaces this connection.
        titleDataLoaded_ = store->onLoadTitleData.connect([this] {
            DataManager::LoadTitleData<TitleData>(
                [this](TitleData record) { ads = record.android; });
        });
    }
}
