// Reading the leaderboards with the throttle, the caches and the cool-down.
#include "game/ranking/leaderboard_manager.h"

#include "game/backend/velmora_server.h"
#include "game/core/data_manager.h"
#include "game/core/routine_host.h"

#include <memory>

namespace {

// Serves ranking rows from the backend or from one cache per kind of read. A read first asks
// TimerCheck: when it is refused, cached rows for that name answer at once, and without them the
// request goes out anyway. The two reads around the player share one timer, so either can hold
// back the other. The full board and the single-player read each lower a refresh flag, and
// CoolDown, started by RefreshRanking, raises both again.
LeaderboardManager::Rows RowsOf(const std::vector<PlayerLeaderboardEntry>& entries,
                                const std::string& playerId, bool allThePlayers) {
    LeaderboardManager::Rows rows;
    rows.reserve(entries.size());
    for (const PlayerLeaderboardEntry& entry : entries) {
        rows.push_back({entry.Position, entry.StatValue, entry.DisplayName,
                        allThePlayers || entry.PlayFabId == playerId});
    }
    return rows;
}

} // namespace

void LeaderboardManager::onStart() {
    if (DataManager* store = DataManager::Required(engine())) {
        // The title data can arrive after the start, so the record is applied from this event;
        // until then the defaults set below are in force.
        titleDataLoaded_ = store->onLoadTitleData.connect([this] {
            DataManager::LoadTitleData<TitleData>(
                [this](TitleData record) { ApplyTitleData(record); });
        });
    }
    // A timer equal to the present already counts as due, so the first read is not held back by
    // it.
    nextLeadeboardCheck = Now();
    nextLeadeboardAroundCheck = Now();
    canRefreshRanking_ = true;
    canRefreshOptions_ = true;
    titleData = TitleData{};
}

// UTC plus the local offset. The timers hold the same kind of time, so they may be compared with
// this value but not with plain UTC.
LeaderboardManager::LocalTime LeaderboardManager::Now() const {
    const engine::WallClock& clock = engine().wall_clock();
    return clock.now_utc() + clock.utc_offset();
}

// More than a test: a true result also moves the timer on, so the caller has used up its turn and
// should fetch. With a refresh time of 60 seconds, a read at 12:00:00 makes the next one due at
// 12:01:00. A refusal leaves the timer as it was.
bool LeaderboardManager::TimerCheck(LocalTime& timer) {
    const LocalTime now = Now();
    if (!getTitle() || now < timer) {
        return false;
    }
    timer = now + std::chrono::seconds(refreshTime());
    return true;
}

// The test of TimerCheck for the full board without moving the timer, so it can be asked as often
// as needed.
bool LeaderboardManager::CanCheck() const {
    return getTitle() && Now() >= nextLeadeboardCheck;
}

void LeaderboardManager::GetLeaderboardInfo(const std::string& leaderboardName, int amount,
                                            RowsCallback resultCallback, Callback errorCallback) {
    if (!TimerCheck(nextLeadeboardCheck)) {
        if (const auto cached = leaderboards.find(leaderboardName); cached != leaderboards.end()) {
            if (resultCallback) {
                resultCallback(cached->second);
            }
            return;
        }
    }
    canRefreshRanking_ = false;
    FetchRows(&VelmoraServer::Leaderboard::Client::GetLeaderboard, leaderboards, leaderboardName,
              amount, std::move(resultCallback), std::move(errorCallback));
}

// The cache is captured by reference and written when the answer arrives, so pass one of the
// manager's own maps and not a local one. The account is asked for first because its id is needed
// to mark the player's own row.
void LeaderboardManager::FetchRows(Fetch fetch, std::map<std::string, Rows>& cache,
                                   const std::string& leaderboardName, int amount,
                                   RowsCallback resultCallback, Callback errorCallback) {
    if (!VelmoraServer::Login::isLogged()) {
        return;
    }
    // Shared by both requests, so a failure of either one reaches the caller the same way.
    auto failed = [errorCallback] {
        if (errorCallback) {
            errorCallback();
        }
    };
    VelmoraServer::User::Client::GetAccountInfo(
        [fetch, &cache, leaderboardName, amount, resultCallback,
         failed](const UserAccountInfo& account) {
            const std::string playerId = account.PlayFabId;
            fetch(
                leaderboardName, amount,
                [&cache, leaderboardName, playerId,
                 resultCallback](const std::vector<PlayerLeaderboardEntry>& entries) {
                    Rows rows = RowsOf(entries, playerId, false);
                    // The cache keeps one leaderboard at a time; reading another name drops the
                    // rows of the previous one.
                    cache.clear();
                    cache[leaderboardName] = rows;
                    if (resultCallback) {
                        resultCallback(std::move(rows));
                    }
                },
                failed);
        },
        failed);
}

void LeaderboardManager::GetLeaderboardAroundPlayerInfo(const std::string& leaderboardName,
                                                        int amount, RowsCallback resultCallback,
                                                        Callback errorCallback) {
    if (!TimerCheck(nextLeadeboardAroundCheck)) {
        if (const auto cached = userLeaderboard.find(leaderboardName);
            cached != userLeaderboard.end()) {
            if (resultCallback) {
                resultCallback(cached->second);
            }
            return;
        }
    }
    // Unlike the other two reads, this one leaves the refresh flags alone.
    FetchRows(&VelmoraServer::Leaderboard::Client::GetLeaderboardAroundPlayer, userLeaderboard,
              leaderboardName, amount, std::move(resultCallback), std::move(errorCallback));
}

void LeaderboardManager::GetLeaderboardPlayer(const std::string& name, RowsCallback resultCallback,
                                              Callback errorCallback) {
    if (!TimerCheck(nextLeadeboardAroundCheck)) {
        if (const auto cached = solouserLeaderboard.find(name);
            cached != solouserLeaderboard.end()) {
            if (resultCallback) {
                resultCallback(cached->second);
            }
            return;
        }
    }
    // Lowered only on the way past the cache; a cached answer leaves the flag up and needs no
    // cool-down.
    canRefreshOptions_ = false;
    if (!VelmoraServer::Login::isLogged()) {
        return;
    }
    VelmoraServer::Leaderboard::Client::GetLeaderboardAroundPlayer(
        name, 1,
        [this, name, resultCallback](const std::vector<PlayerLeaderboardEntry>& entries) {
            // Just one row around the player is asked for, so it is marked as their own without
            // comparing ids, and the account request is spared.
            Rows rows = RowsOf(entries, {}, true);
            solouserLeaderboard.clear();
            solouserLeaderboard[name] = rows;
            if (resultCallback) {
                resultCallback(std::move(rows));
            }
        },
        [errorCallback] {
            if (errorCallback) {
                errorCallback();
            }
        });
}

void LeaderboardManager::UpdateRanking(const std::string& leaderboardName, std::int32_t value) {
    // Without a login the value is dropped, not kept for later.
    if (VelmoraServer::Login::isLogged()) {
        VelmoraServer::Statistics::Client::UpdateStatistic(leaderboardName, version(), value);
    }
}

void LeaderboardManager::RefreshRanking() {
    RoutineHost* host = RoutineHost::Required(engine());
    if (host == nullptr) {
        return;
    }
    // At most one cool-down runs at a time; a new call replaces the running one and its wait
    // starts over.
    if (co_rank) {
        host->StopRoutine(co_rank);
        co_rank = {};
    }
    co_rank = host->StartRoutine(CoolDown());
}

engine::Routine LeaderboardManager::CoolDown() {
    // Looks once a second until the title data is there, so that the wait below uses the refresh
    // time in force by then.
    while (!getTitle()) {
        co_await engine::wait_seconds(1.0);
    }
    // Both flags up means no read went past its cache, so there is nothing to wait for.
    if (canRefreshRanking_ && canRefreshOptions_) {
        co_return;
    }
    co_await engine::wait_seconds(refreshTime());
    // Both flags are raised together, whichever of the reads had lowered its own.
    canRefreshRanking_ = true;
    canRefreshOptions_ = true;
}
