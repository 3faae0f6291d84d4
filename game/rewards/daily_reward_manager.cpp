// The daily video allowance: the count, its daily reset, the watched video and the records.
#include "game/rewards/daily_reward_manager.h"

#include "game/core/data_manager.h"
#include "game/core/magnitudes.h"
#include "game/store/ads_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

// Dates are written and read in the device culture, which the number texts carry.
engine::Culture DailyRewardCulture() {
    const Magnitudes* magnitudes = Magnitudes::Instance();
    return magnitudes != nullptr ? magnitudes->culture() : engine::Culture::invariant();
}

bool LaterDate(const engine::LocalDateTime& now, const engine::LocalDateTime& last) {
    if (now.year != last.year) {
        return now.year > last.year;
    }
    if (now.month != last.month) {
        return now.month > last.month;
    }
    return now.day > last.day;
}

} // namespace

void DailyRewardManager::onAwake() {
    videosPerDay_ = kDefaultVideosPerDay;
    videosWatched_ = 0;
    lastDay_ = engine::LocalDateTime{};
    checkedAt_.reset();
    isLoaded = false;
}

void DailyRewardManager::onStart() {
    storeEvents_.clear();
    if (DataManager* store = DataManager::Required(engine())) {
        storeEvents_ += store->onLoadUserData.connect([this] { LoadData(); });
        storeEvents_ += store->onSaveUserData.connect([this] { SaveData(); });
        storeEvents_ += store->onLoadTitleData.connect([this] { LoadTitleData(); });
    }
}

void DailyRewardManager::onFrame() {
    // The wall clock is read once a second of play: the day turns at most that late.
    if (isLoaded && (!checkedAt_ || engine().time().time - *checkedAt_ >= kFrameCheckInterval)) {
        CheckDailyReset();
    }
}

void DailyRewardManager::onPause(bool paused) {
    if (!paused && isLoaded) {
        CheckDailyReset();
    }
}

int DailyRewardManager::videosLeft() const {
    return std::max(0, videosPerDay_ - videosWatched_);
}

bool DailyRewardManager::CanWatchVideoGems() const {
    return videosWatched_ < videosPerDay_;
}

void DailyRewardManager::WatchVideoGems(std::function<void()> callback, std::string_view id) {
    if (!CanWatchVideoGems()) {
        return;
    }
    AdsManager* ads = AdsManager::Required(engine());
    if (ads == nullptr) {
        return;
    }
    ads->RewardVideo([this, callback = std::move(callback)] { VideoWatched(callback); }, id);
}

void DailyRewardManager::VideoWatched(const std::function<void()>& callback) {
    CheckDailyReset(); // a video just after midnight counts for the new day
    ++videosWatched_;
    if (callback) {
        callback();
    }
    onVideoUpdate.publish();
    DataManager::SaveSoon();
}

void DailyRewardManager::CheckDailyReset() {
    checkedAt_ = engine().time().time;
    ++dateChecks_;
    const engine::WallClock& clock = engine().wall_clock();
    const std::chrono::system_clock::time_point utc = clock.now_utc();
    const std::chrono::minutes offset = clock.utc_offset();
    // Until the first tick of the day after `lastDay_` the local date cannot be later, which one
    // comparison of ticks tells without the calendar.
    const std::int64_t local =
        engine::to_ticks(utc) + offset.count() * 60 * engine::kTicksPerSecond;
    if (local < NextDayTicks()) {
        return;
    }
    const engine::LocalDateTime now = engine::to_local_date_time(utc, offset);
    if (!LaterDate(now, lastDay_)) {
        return;
    }
    videosWatched_ = 0;
    lastDay_ = now;
    onVideoUpdate.publish();
}

std::int64_t DailyRewardManager::NextDayTicks() {
    const engine::LocalDateTime day{lastDay_.year, lastDay_.month, lastDay_.day};
    if (!nextDayOf_ || *nextDayOf_ != day) {
        nextDayOf_ = day;
        nextDayTicks_ = engine::to_ticks(day) + 24 * 60 * 60 * engine::kTicksPerSecond;
    }
    return nextDayTicks_;
}

void DailyRewardManager::LoadData() {
    DataManager::LoadUserData<UserData>([this](const UserData& data) { ApplyRecord(data); });
}

void DailyRewardManager::ApplyRecord(const UserData& data) {
    videosWatched_ = data.videosWatched;
    lastDay_ = engine::LocalDateTime{};
    if (const auto read = engine::parse_general_date_time(data.day, DailyRewardCulture())) {
        lastDay_ = *read;
    }
    // An unreadable or empty day stays at the earliest date: this check resets the count.
    CheckDailyReset();
    isLoaded = true;
}

void DailyRewardManager::SaveData() const {
    if (!isLoaded) {
        return; // the reset allowance must never overwrite a stored one
    }
    DataManager::SaveUserData(
        UserData{videosWatched_, engine::format_general_date_time(lastDay_, DailyRewardCulture())});
}

void DailyRewardManager::LoadTitleData() {
    DataManager::LoadTitleData<TitleData>(
        [this](const TitleData& data) { ApplyTitleRecord(data); });
}

void DailyRewardManager::ApplyTitleRecord(const TitleData& data) {
    videosPerDay_ = data.videosPerDay;
    onVideoUpdate.publish();
}
