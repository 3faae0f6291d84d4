// The debug console's screens of statistics, player and title data, the account and friends,
// and leaderboards.
#include "engine/storage/record.h"
#include "game/backend/velmora_server.h"
#include "game/backend/velmora_server_gui.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

namespace Statistics = VelmoraServer::Statistics::Client;
namespace Data = VelmoraServer::Data::Client;
namespace User = VelmoraServer::User::Client;
namespace Leaderboard = VelmoraServer::Leaderboard::Client;

// "2026-12-30 01:06:39 UTC"; empty when there is no time.
std::string GuiUtcText(const std::optional<UtcTime>& time) {
    if (!time) {
        return "";
    }
    const std::time_t seconds = std::chrono::system_clock::to_time_t(*time);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, where gmtime would return a buffer shared by the
    // whole process.
    gmtime_r(&seconds, &parts);
    // The text takes 23 characters and its terminator, 24 in all, so 32 leaves room. Returning it
    // builds a std::string, and the local array is not referred to afterwards.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

// "City, CC" of the profile's first location; empty when it has none.
std::string GuiLocationText(const PlayerProfileModel& profile) {
    if (profile.Locations.empty()) {
        return "";
    }
    const LocationModel& location = profile.Locations.front();
    // The separator appears just when both parts exist: "Oslo" and "NO" give "Oslo, NO", an empty
    // city gives "NO", and an empty country code gives "Oslo".
    std::string text = location.City;
    if (!location.CountryCode.empty()) {
        text += (text.empty() ? "" : ", ") + location.CountryCode;
    }
    return text;
}

// Shows the values as labels, for the title data that this console reads but does not edit.
void GuiCoinsLines(engine::DebugGui& gui, const VelmoraServerGUI::Coins& coins) {
    gui.label("gems: " + std::to_string(coins.gems));
    gui.label("gold: " + std::to_string(coins.gold));
    gui.label("tokens: " + std::to_string(coins.tokens));
}

} // namespace

// Fields are drawn before the buttons that use them, so a value typed in this frame is already
// part of a call pressed in it. Answers go to results_, from which the table at the end is drawn.
void VelmoraServerGUI::DrawStatistics(engine::DebugGui& gui) {
    DrawHeader(gui, "Statistics");
    NumberField(gui, "Version:##statistic-version", fields_.statisticVersion);
    NumberField(gui, "Value:##statistic-value", fields_.statisticValue);
    TextField(gui, "Name:##statistic-name", fields_.statisticName);
    // A reference into fields_, so that names added or removed here are still there in the next
    // frame.
    std::vector<std::string>& names = fields_.statisticsToSearch;
    // Button comes first in the condition: with the search first, the button would vanish whenever
    // the typed name is already listed. Refusing duplicates also keeps the ids of the "Remove"
    // buttons below distinct.
    if (Button(gui, "Add##statistic") &&
        std::find(names.begin(), names.end(), fields_.statisticName) == names.end()) {
        names.push_back(fields_.statisticName);
    }
    gui.same_line();
    if (CallButton(gui, "Update",
                   "VelmoraServer.Statistics.Client.UpdateStatistic(name, version, value)")) {
        // NumberField edits signed numbers while the call takes an unsigned version, hence the
        // cast.
        Statistics::UpdateStatistic(fields_.statisticName,
                                    static_cast<std::uint32_t>(fields_.statisticVersion),
                                    fields_.statisticValue);
    }
    gui.label("Statistics");
    // The index moves on just when nothing was erased. With a, b, c and "Remove" pressed on b at
    // index 1, the list becomes a, c and index 1 now holds c, which is drawn next; a plain ++i
    // would skip it for this frame.
    for (std::size_t i = 0; i < names.size();) {
        gui.label(names[i]);
        gui.same_line();
        // The name is part of the id, so that each row's button can be told apart although all
        // show "Remove".
        if (Button(gui, "Remove##statistic:" + names[i])) {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (CallButton(gui, "Search Statistics",
                   "VelmoraServer.Statistics.Client.GetStatistics(statistics, resultCallback)")) {
        // The type given to Keep is the callback's parameter type. The callback holds a weak
        // reference to the results, so a late answer neither keeps them alive nor touches a
        // destroyed console. A good answer replaces the whole list.
        Statistics::GetStatistics(
            names, Keep<std::vector<StatisticValue>>(
                       [](Results& results, const std::vector<StatisticValue>& values) {
                           results.statistics = values;
                       }));
    }
    gui.begin_table("statistics", {"Name", "Value", "Version"});
    // Shows the last good answer, not the names currently listed above: removing a name leaves its
    // row until the next search.
    for (const StatisticValue& value : results_->statistics) {
        gui.table_row(
            {value.StatisticName, std::to_string(value.Value), std::to_string(value.Version)});
    }
    gui.end_table();
}

// Shows the same record type twice: the title's copy as read-only labels and the player's copy as
// editable fields.
void VelmoraServerGUI::DrawPlayerData(engine::DebugGui& gui) {
    DrawHeader(gui, "Player Data");
    gui.label("Example Title Data Class: ");
    GuiCoinsLines(gui, results_->titleExample);
    if (CallButton(gui, "Get Title Data",
                   "VelmoraServer.Data.Client.GetTitleData<Coins>(resultCallback)")) {
        // The std::function fixes the callback as one that takes a Coins by value; the function
        // from Keep takes a const reference and fits it.
        Data::GetTitleData<Coins>(std::function<void(Coins)>(Keep<Coins>(
            [](Results& results, const Coins& coins) { results.titleExample = coins; })));
    }
    gui.separator();
    gui.label("Example Data Class: ");
    // The fields below edit the kept result itself, not a copy in fields_. "Set User Data"
    // therefore sends exactly what is shown, and a record arriving from "Get User Data" overwrites
    // edits that were not sent.
    Coins& example = results_->userExample;
    NumberField(gui, "gems##user-gems", example.gems);
    NumberField(gui, "gold##user-gold", example.gold);
    NumberField(gui, "tokens##user-tokens", example.tokens);
    if (CallButton(gui, "Set User Data", "VelmoraServer.Data.Client.SetUserData(example)")) {
        Data::SetUserData(example);
    }
    if (CallButton(gui, "Get User Data",
                   "VelmoraServer.Data.Client.GetUserData<Coins>(resultCallback)")) {
        // A player without the record keeps the example as it stands.
        Data::GetUserData<Coins>(std::function<void(std::optional<Coins>)>(
            Keep<std::optional<Coins>>([](Results& results, const std::optional<Coins>& coins) {
                if (coins) {
                    results.userExample = *coins;
                }
            })));
    }
}

// Reads and changes are separate here: the update, add and remove buttons pass no callback, so the
// labels and the friends table change after the matching read button is pressed again.
void VelmoraServerGUI::DrawUser(engine::DebugGui& gui) {
    DrawHeader(gui, "User/Friends");
    // Looked up anew in each frame, so after a login under another account the next press asks
    // about that account.
    const std::string& self = VelmoraServer::Login::playFabID();
    if (CallButton(gui, "Update Account Info",
                   "VelmoraServer.User.Client.GetAccountInfoByPlayFabID(playFabID, "
                   "resultCallback)")) {
        User::GetAccountInfoByPlayFabID(
            self, Keep<UserAccountInfo>([](Results& results, const UserAccountInfo& info) {
                results.accountInfo = info;
            }));
    }
    // Username comes from the account answer, while the three labels further down come from the
    // profile answer. Each half can be filled while the other is still empty.
    gui.label("Username: " + results_->accountInfo.Username);
    if (CallButton(gui, "Update Profile Model",
                   "VelmoraServer.User.Client.GetProfile(playFabID, resultCallback)")) {
        User::GetProfile(
            self, Keep<PlayerProfileModel>([](Results& results, const PlayerProfileModel& profile) {
                results.profile = profile;
            }));
    }
    gui.label("Display Name: " + results_->profile.DisplayName);
    // Both helpers return an empty text when there is nothing to show, so the caption stays and
    // the layout does not shift.
    gui.label("Last Login: " + GuiUtcText(results_->profile.LastLogin));
    gui.label("Location: " + GuiLocationText(results_->profile));
    gui.separator();

    // The field and its button share the id "display-name" without a clash, because a script's
    // typing and its press are kept apart. If both are pending, the field takes the text first and
    // the button then sends it in the same frame.
    TextField(gui, "Display Name: ##display-name", fields_.displayName);
    gui.same_line();
    if (CallButton(gui, "Update##display-name",
                   "VelmoraServer.User.Client.UpdateDisplayName(displayName)")) {
        // The "Display Name" label above keeps the old name until "Update Profile Model" fetches
        // the profile again.
        User::UpdateDisplayName(fields_.displayName);
    }
    TextField(gui, "Contact email: ##contact-email", fields_.contactEmail);
    if (CallButton(gui, "Update##contact-email",
                   "VelmoraServer.User.Client.AddOrUpdateEmail(email)")) {
        User::AddOrUpdateEmail(fields_.contactEmail);
    }
    gui.same_line();
    // Shares its id with the "Update" button drawn before it, so a script that presses by the id
    // alone reaches "Update"; the full label "Remove##contact-email" reaches this one.
    if (CallButton(gui, "Remove##contact-email", "VelmoraServer.User.Client.RemoveEmail()")) {
        // Takes no argument: what stands in the contact email field plays no part.
        User::RemoveEmail();
    }
    // The last argument marks the field as secret, as on the login screen; the username and email
    // fields leave it at false.
    TextField(gui, "Password: ##account-password", fields_.newPassword, true);
    TextField(gui, "Username: ##account-username", fields_.newUsername);
    TextField(gui, "Login email: ##account-email", fields_.newLoginEmail);
    if (CallButton(gui, "Save",
                   "VelmoraServer.User.Client.AddPassword(username, password, email)")) {
        // The fields stand as password, username, email, but the call takes username, password,
        // email. All three are strings, so a swapped pair would still compile.
        User::AddPassword(fields_.newUsername, fields_.newPassword, fields_.newLoginEmail);
    }
    gui.separator();

    gui.label("Friend Configuration");
    // Each of the three friend fields has its own "Add", which sends that field alone. The ids
    // after ## are needed because the buttons all show the same text.
    TextField(gui, "FriendID##friend-id", fields_.friendId);
    gui.same_line();
    if (CallButton(gui, "Add##friend-id",
                   "VelmoraServer.User.Client.AddFriendByPlayFabID(friendID)")) {
        User::AddFriendByPlayFabID(fields_.friendId);
    }
    TextField(gui, "Email##friend-email", fields_.friendEmail);
    gui.same_line();
    if (CallButton(gui, "Add##friend-email", "VelmoraServer.User.Client.AddFriendByEmail(email)")) {
        User::AddFriendByEmail(fields_.friendEmail);
    }
    TextField(gui, "Username##friend-username", fields_.friendUsername);
    gui.same_line();
    if (CallButton(gui, "Add##friend-username",
                   "VelmoraServer.User.Client.AddFriendByUsername(username)")) {
        User::AddFriendByUsername(fields_.friendUsername);
    }
    if (CallButton(gui, "Add using all",
                   "VelmoraServer.User.Client.AddFriend(friendID, email, username)")) {
        // Hands over all three fields as they stand, empty ones included.
        User::AddFriend(fields_.friendId, fields_.friendEmail, fields_.friendUsername);
    }
    gui.same_line();
    if (CallButton(gui, "Remove friend", "VelmoraServer.User.Client.RemoveFriend(friendID)")) {
        // Goes by the id field alone, the one the first "Add" uses; a typed email or username has
        // no effect here.
        User::RemoveFriend(fields_.friendId);
    }
    if (CallButton(gui, "Search Friends",
                   "VelmoraServer.User.Client.GetFriends(false, false, resultCallback)")) {
        // Replaces the whole list, so a friend removed since the last search drops out of the
        // table when this answer arrives.
        User::GetFriends(false, false,
                         Keep<std::vector<FriendInfo>>(
                             [](Results& results, const std::vector<FriendInfo>& friends) {
                                 results.friends = friends;
                             }));
    }
    gui.label("Friends List");
    gui.begin_table("friends", {"Name", "Username", "PlayFabId"});
    // The last column shows the id that the FriendID field above takes, which makes the table the
    // place to copy it from for "Remove friend".
    for (const FriendInfo& entry : results_->friends) {
        gui.table_row({entry.TitleDisplayName, entry.Username, entry.FriendPlayFabId});
    }
    gui.end_table();
}

// Three searches feed one table. Each good answer replaces the entries whole, so with several
// requests under way the table shows the one that arrived last, whichever button was pressed last.
void VelmoraServerGUI::DrawLeaderboards(engine::DebugGui& gui) {
    DrawHeader(gui, "Leaderboards & Prize Tables");
    TextField(gui, "Leaderboard Name:##leaderboard-name", fields_.leaderboardName);
    // Starts at 1, the default in Fields, so an untouched field asks for a single entry.
    NumberField(gui, "Number of results:##leaderboard-results", fields_.leaderboardResults);
    // One callback for the three searches. It is built in every frame whether or not a button is
    // pressed, which costs little, as it holds just a weak reference to the results.
    auto keepEntries = Keep<std::vector<PlayerLeaderboardEntry>>(
        [](Results& results, const std::vector<PlayerLeaderboardEntry>& entries) {
            results.leaderboard = entries;
        });
    if (CallButton(gui, "Search Leaderboard",
                   "VelmoraServer.Leaderboard.Client.GetLeaderboard(name, count, "
                   "resultCallback)")) {
        Leaderboard::GetLeaderboard(fields_.leaderboardName, fields_.leaderboardResults,
                                    keepEntries);
    }
    if (CallButton(gui, "Search Friends Leaderboard",
                   "VelmoraServer.Leaderboard.Client.GetFriendsLeaderboard(name, count, "
                   "resultCallback)")) {
        Leaderboard::GetFriendsLeaderboard(fields_.leaderboardName, fields_.leaderboardResults,
                                           keepEntries);
    }
    // Used by the search around a player alone; that search still takes the leaderboard name and
    // the count from the fields at the top.
    TextField(gui, "PlayFabPlayerID:##leaderboard-player", fields_.leaderboardPlayerId);
    if (CallButton(gui, "Search Around Player Leaderboard",
                   "VelmoraServer.Leaderboard.Client.GetLeaderboardAroundPlayer(playerID, name, "
                   "count, resultCallback)")) {
        // The player id comes first here, before the name and count that lead in the other two
        // calls. Id and name are both strings, so a swap would go unnoticed by the compiler.
        Leaderboard::GetLeaderboardAroundPlayer(fields_.leaderboardPlayerId,
                                                fields_.leaderboardName, fields_.leaderboardResults,
                                                keepEntries);
    }
    gui.label("Leaderboard Results");
    gui.begin_table("leaderboard", {"Rank", "Name", "Value"});
    // An entry at position 0 with no display name and value 120 gives the row "1", its PlayFabId,
    // "120"; the id stands in so that the name column is not left blank.
    for (const PlayerLeaderboardEntry& entry : results_->leaderboard) {
        // Positions count from 0; ranks as a player reads them from 1.
        gui.table_row({std::to_string(entry.Position + 1),
                       entry.DisplayName.empty() ? entry.PlayFabId : entry.DisplayName,
                       std::to_string(entry.StatValue)});
    }
    gui.end_table();
}
