// The leaderboards as the game reads them: the top list, the list around the player and the
// player's own entry of a named leaderboard, each turned into `UserInfo` rows, kept per name
// and asked of the backend at most once per `refreshTime` seconds of the device clock (within
// that time the last answer is served from memory). Two cool-down flags tell the ranking panel
// and the options panel whether a fresh read is worth asking for; a read clears its screen's
// flag and the cool-down routine (`RefreshRanking`) sets both again after `refreshTime`
// seconds of play. The tuning comes from the backend's title data.
#pragma once

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/storage/record.h"
#include "game/backend/velmora_server.h"
#include "game/core/singleton_asset.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

class LeaderboardManager : public SingletonAsset<LeaderboardManager> {
public:
    explicit LeaderboardManager(engine::Engine& engine) : SingletonAsset(engine) {}

    // Remote tuning; only `refreshTime` and `version` are read.
    struct TitleData {
        std::string leadeboardName = "Highest Score";
        std::int32_t leaderboardAmount = 3;
        std::int32_t leaderboardAroundPlayerAmount = 100;
        std::int32_t refreshTime = 120; // seconds between two reads of one kind
        std::uint32_t version = 0;      // the statistic version posts are sent with

        static constexpr std::string_view record_key() { return "LeaderboardManager+TitleData"; }
        static constexpr auto record_fields() {
            return std::tuple{engine::field("leadeboardName", &TitleData::leadeboardName),
                              engine::field("leaderboardAmount", &TitleData::leaderboardAmount),
                              engine::field("leaderboardAroundPlayerAmount",
                                            &TitleData::leaderboardAroundPlayerAmount),
                              engine::field("refreshTime", &TitleData::refreshTime),
                              engine::field("version", &TitleData::version)};
        }
    };

    // One leaderboard row.
    struct UserInfo {
        std::int32_t position = 0; // 0 for the first place
        std::int32_t value = 0;    // the statistic's value
        std::string name;          // the player's display name
        bool isCurrentUser = false;
    };

    using Rows = std::vector<UserInfo>;
    using RowsCallback = std::function<void(Rows)>;
    using Callback = std::function<void()>;
    using LocalTime = std::chrono::system_clock::time_point; // the device's local reading

    // The last lists read, per leaderboard name: top, around the player, the player's own.
    std::map<std::string, Rows> leaderboards;
    std::map<std::string, Rows> userLeaderboard;
    std::map<std::string, Rows> solouserLeaderboard;
    // Before these moments the top list, and the other two lists, come from memory.
    LocalTime nextLeadeboardCheck{};
    LocalTime nextLeadeboardAroundCheck{};
    // The running cool-down routine, if any.
    engine::RoutineHandle co_rank{};

    // The top `amount` rows of `leaderboardName`. Nothing is asked and no callback runs while
    // the player is not logged in and the cache has no answer.
    void GetLeaderboardInfo(const std::string& leaderboardName, int amount,
                            RowsCallback resultCallback, Callback errorCallback);
    // `amount` rows around the player.
    void GetLeaderboardAroundPlayerInfo(const std::string& leaderboardName, int amount,
                                        RowsCallback resultCallback, Callback errorCallback);
    // The player's own row (at most one), every row marked as the player's.
    void GetLeaderboardPlayer(const std::string& name, RowsCallback resultCallback,
                              Callback errorCallback);
    // Posts `value` to the statistic `leaderboardName` with the tuned version, when logged in.
    void UpdateRanking(const std::string& leaderboardName, std::int32_t value);
    // (Re)starts the cool-down: both flags are set again `refreshTime` seconds from now.
    void RefreshRanking();
    // Whether the top list's time is up; it does not move the time.
    bool CanCheck() const;

    bool canRefreshRanking() const { return canRefreshRanking_; }
    bool canRefreshOptions() const { return canRefreshOptions_; }
    bool getTitle() const { return titleData.has_value(); }
    int refreshTime() const { return titleData ? titleData->refreshTime : TitleData{}.refreshTime; }
    std::uint32_t version() const { return titleData ? titleData->version : 0; }

    void onStart() override;

    // The record the store hands in (remote, local copy or defaults).
    void ApplyTitleData(const TitleData& record) { titleData = record; }

private:
    // Asks the backend for the logged-in player's account, then for one list of entries through
    // `fetch` (a facade read by name and count); the rows replace `cache` and go to the caller.
    using Fetch = void (*)(const std::string&, int,
                           VelmoraServer::Leaderboard::Client::LeaderboardCallback,
                           VelmoraServer::Callback);
    void FetchRows(Fetch fetch, std::map<std::string, Rows>& cache,
                   const std::string& leaderboardName, int amount, RowsCallback resultCallback,
                   Callback errorCallback);
    LocalTime Now() const;
    bool TimerCheck(LocalTime& timer);
    engine::Routine CoolDown();

    std::optional<TitleData> titleData;
    bool canRefreshRanking_ = true;
    bool canRefreshOptions_ = true;
    engine::Connection titleDataLoaded_;
};
