// The daily allowance of rewarded videos watched for roulette spins: how many a calendar day
// allows (tuned in the backend's title data, 10 by default), how many were watched today, and
// the date of the last daily reset. The count starts again once the local calendar date (on the
// engine's wall clock) is later than the last reset's: checked at load, on resume, once a second
// of game time while the game runs (so the allowance comes back at midnight) and before a watched
// video is counted.
#pragma once

#include "engine/core/event.h"
#include "engine/storage/record.h"
#include "engine/text/culture_date.h"
#include "game/core/singleton_asset.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

class DailyRewardManager : public SingletonAsset<DailyRewardManager> {
public:
    explicit DailyRewardManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // The limit when the backend holds no tuned record.
    static constexpr int kDefaultVideosPerDay = 10;
    // The video tag of a roulette spin.
    static constexpr std::string_view kRouletteVideoTag = "RoulleteVideo";

    struct UserData {
        int videosWatched = 0;
        std::string day; // the last reset, in the device culture's general date and time format
        static constexpr std::string_view record_key() { return "DailyRewardManager+UserData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("videosWatched", &UserData::videosWatched),
                              engine::field("day", &UserData::day)};
        }
    };

    struct TitleData {
        int videosPerDay = kDefaultVideosPerDay;
        static constexpr std::string_view record_key() { return "DailyRewardManager+TitleData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("videosPerDay", &TitleData::videosPerDay)};
        }
    };

    // The count or the day changed.
    engine::Event<> onVideoUpdate;

    int videosPerDay() const { return videosPerDay_; }
    int videosWatched() const { return videosWatched_; }
    // The last daily reset on the local wall clock; the earliest date before the first one.
    const engine::LocalDateTime& lastDay() const { return lastDay_; }
    // Videos left today (never below 0).
    int videosLeft() const;

    // Whether another video may be watched today.
    bool CanWatchVideoGems() const;
    // Requests a rewarded video tagged `id` while the allowance lasts. When it pays: the daily
    // reset check, one more video counted, `callback`, then onVideoUpdate. A video that does
    // not pay counts nothing; a request with the allowance used up does nothing.
    void WatchVideoGems(std::function<void()> callback, std::string_view id);
    // Starts the count again when today's local date is later than the last reset's.
    void CheckDailyReset();
    // How many times the date was checked on the wall clock.
    std::uint64_t dateChecks() const { return dateChecks_; }
    // The frames check the date again once this much game time passed since the last check.
    static constexpr double kFrameCheckInterval = 1.0;

    bool IsLoaded() const { return isLoaded; }

    void onAwake() override;
    void onStart() override;
    void onFrame() override;
    void onPause(bool paused) override;

    // Applies a saved record (the store's load event does this).
    void ApplyRecord(const UserData& data);
    void ApplyTitleRecord(const TitleData& data);

private:
    // The local ticks at which the day after `lastDay_` begins (kept for the day it was taken for).
    std::int64_t NextDayTicks();
    void VideoWatched(const std::function<void()>& callback);
    void LoadData();
    void SaveData() const;
    void LoadTitleData();

    int videosPerDay_ = kDefaultVideosPerDay;
    int videosWatched_ = 0;
    engine::LocalDateTime lastDay_;
    std::optional<engine::LocalDateTime> nextDayOf_;
    std::int64_t nextDayTicks_ = 0;
    std::optional<double> checkedAt_; // the game time of the last check
    std::uint64_t dateChecks_ = 0;
    engine::Connections storeEvents_;
};
