// The facade's statistics and leaderboards.
#include "game/backend/facade_request.h"
#include "game/backend/velmora_server.h"

namespace VelmoraServer {

namespace Statistics::Client {

namespace {

// Statistics failures are ordinary log lines holding the report alone.
void LogFailure(const BackendError& error) {
    LogLine(error.report());
}

} // namespace

void GetStatistics(const std::vector<std::string>& statisticsNames,
                   StatisticsCallback resultCallback) {
    // The callback is captured by value, so the reply handler does not depend on this function's
    // arguments still existing when it runs.
    Request::Send(
        "GetPlayerStatistics", {{"StatisticNames", statisticsNames}},
        [resultCallback](const nlohmann::json& result) {
            // Logged before the callback and whether or not there is one. The reply is converted
            // by statistics_of only when somebody will receive it.
            LogLine("Complete");
            if (resultCallback) {
                resultCallback(statistics_of(result));
            }
        },
        LogFailure);
}

void UpdateStatistic(const std::string& statistic, std::uint32_t version, std::int32_t value) {
    // The empty braces become an empty Callback, which the longer form tests before calling, so
    // this form still logs its result but notifies nobody.
    UpdateStatistic(statistic, version, value, {});
}

void UpdateStatistic(const std::string& statistic, std::uint32_t version, std::int32_t value,
                     Callback correctCallback) {
    // Each inner pair starts with a string, so the JSON library builds an object here and not an
    // array of arrays. Value is signed and Version unsigned; both are sent as given, with no range
    // check.
    const nlohmann::json update = {
        {"StatisticName", statistic}, {"Value", value}, {"Version", version}};
    // The request carries a list of updates even for one statistic. Spelling out array() keeps
    // that certain, since bare braces around a single JSON value may be taken as a plain copy of
    // it.
    Request::Send(
        "UpdatePlayerStatistics", {{"Statistics", nlohmann::json::array({update})}},
        [statistic, correctCallback](const nlohmann::json&) {
            // Here the callback runs before the log line, the reverse of GetStatistics, so lines
            // logged by the callback appear above "updated".
            if (correctCallback) {
                correctCallback();
            }
            LogLine("Player statistic(" + statistic + ") updated");
        },
        LogFailure);
}

} // namespace Statistics::Client

namespace Leaderboard::Client {

namespace {

// Every leaderboard read: the "gotten" line, then the entries; on failure the error line and,
// for the forms that take one, the error callback.
void ReadLeaderboard(std::string_view method, const nlohmann::json& request,
                     const std::string& label, LeaderboardCallback resultCallback,
                     Callback errorCallback) {
    // The public forms below differ only in method name, request fields and label; logging and
    // callback handling live here, so a change to either reaches all of them.
    Request::Send(
        method, request,
        [label, resultCallback](const nlohmann::json& result) {
            LogLine(label + " gotten");
            // The entries are built only for a caller that wants them; without a callback the read
            // leaves just its log line.
            if (resultCallback) {
                resultCallback(leaderboard_of(result));
            }
        },
        [errorCallback](const BackendError& error) {
            // Written before the callback check, so the forms that pass an empty error callback
            // still leave a trace of the failure. The label is not part of this line.
            LogErrorLine("Error: " + error.report());
            if (errorCallback) {
                errorCallback();
            }
        });
}

// Label("Leaderboard", "Score") gives "Leaderboard(Score)", which a successful read logs as
// "Leaderboard(Score) gotten".
std::string Label(const char* kind, const std::string& name) {
    return std::string(kind) + "(" + name + ")";
}

} // namespace

void GetLeaderboard(const std::string& name, int maxResults, LeaderboardCallback resultCallback,
                    Callback errorCallback) {
    // Reads from position 0, the top of the board, and sends no Version, leaving the choice of
    // version to the service.
    ReadLeaderboard(
        "GetLeaderboard",
        {{"StatisticName", name}, {"MaxResultsCount", maxResults}, {"StartPosition", 0}},
        Label("Leaderboard", name), std::move(resultCallback), std::move(errorCallback));
}

// The three numbers are version, start position and count, in that order. They are all int, so the
// compiler accepts them swapped. This form has no error callback; a failure is only logged.
void GetLeaderboard(const std::string& name, int version, int startPosition, int maxResults,
                    LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetLeaderboard",
                    {{"StatisticName", name},
                     {"MaxResultsCount", maxResults},
                     {"StartPosition", startPosition},
                     {"Version", version}},
                    Label("Leaderboard", name), std::move(resultCallback), {});
}

void GetLeaderboardAroundPlayer(const std::string& name, int maxResults,
                                LeaderboardCallback resultCallback, Callback errorCallback) {
    // No player ID is sent, so the service centres the result on the player who is logged in. The
    // overloads below name another player instead.
    ReadLeaderboard("GetLeaderboardAroundPlayer",
                    {{"StatisticName", name}, {"MaxResultsCount", maxResults}},
                    Label("LeaderboardAroundPlayer", name), std::move(resultCallback),
                    std::move(errorCallback));
}

// The player ID comes first and the statistic name second. Both are strings, so swapping them
// compiles and sends each under the other's key.
void GetLeaderboardAroundPlayer(const std::string& playFabID, const std::string& name,
                                int maxResults, LeaderboardCallback resultCallback) {
    ReadLeaderboard(
        "GetLeaderboardAroundPlayer",
        {{"StatisticName", name}, {"MaxResultsCount", maxResults}, {"PlayFabId", playFabID}},
        Label("LeaderboardAroundPlayer", name), std::move(resultCallback), {});
}

void GetLeaderboardAroundPlayer(const std::string& playFabID, const std::string& name, int version,
                                int maxResults, LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetLeaderboardAroundPlayer",
                    {{"StatisticName", name},
                     {"MaxResultsCount", maxResults},
                     {"PlayFabId", playFabID},
                     {"Version", version}},
                    Label("LeaderboardAroundPlayer", name), std::move(resultCallback), {});
}

// The service's method and the log label use the singular "Friend", unlike this function's name.
void GetFriendsLeaderboard(const std::string& name, int maxResults,
                           LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetFriendLeaderboard",
                    {{"StatisticName", name}, {"MaxResultsCount", maxResults}},
                    Label("FriendLeaderboard", name), std::move(resultCallback), {});
}

// Same order as the versioned GetLeaderboard: version, start position, count.
void GetFriendsLeaderboard(const std::string& name, int version, int startPosition, int maxResults,
                           LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetFriendLeaderboard",
                    {{"StatisticName", name},
                     {"MaxResultsCount", maxResults},
                     {"Version", version},
                     {"StartPosition", startPosition}},
                    Label("FriendLeaderboard", name), std::move(resultCallback), {});
}

// Told apart from the form above by its two bool arguments. Passing 0 or 1 for a flag, with the
// count as int, makes the call ambiguous or picks another overload, so pass real bools.
void GetFriendsLeaderboard(const std::string& name, int maxResults, bool includeFacebookFriends,
                           bool includeSteamFriends, LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetFriendLeaderboard",
                    {{"StatisticName", name},
                     {"MaxResultsCount", maxResults},
                     {"IncludeFacebookFriends", includeFacebookFriends},
                     {"IncludeSteamFriends", includeSteamFriends}},
                    Label("FriendLeaderboard", name), std::move(resultCallback), {});
}

// The count comes first here, before version and start position, whereas the form without the
// friend flags takes it last. Arguments copied from one form to the other still compile but change
// meaning.
void GetFriendsLeaderboard(const std::string& name, int maxResults, int version, int startPosition,
                           bool includeFacebookFriends, bool includeSteamFriends,
                           LeaderboardCallback resultCallback) {
    ReadLeaderboard("GetFriendLeaderboard",
                    {{"StatisticName", name},
                     {"MaxResultsCount", maxResults},
                     {"Version", version},
                     {"StartPosition", startPosition},
                     {"IncludeFacebookFriends", includeFacebookFriends},
                     {"IncludeSteamFriends", includeSteamFriends}},
                    Label("FriendLeaderboard", name), std::move(resultCallback), {});
}

} // namespace Leaderboard::Client

} // namespace VelmoraServer
