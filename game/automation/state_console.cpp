// The `state` section of the backend debug console: the screen, what the fields hold (never a
// password), the buttons on screen and the results shown.
#include "engine/engine.h"
#include "game/automation/state_writers.h"
#include "game/backend/velmora_server_gui.h"

namespace {

using Json = nlohmann::ordered_json;

// Shared by the two example results, so both keep the same keys.
Json ConsoleCoins(const VelmoraServerGUI::Coins& coins) {
    return {{"gems", coins.gems}, {"gold", coins.gold}, {"tokens", coins.tokens}};
}

// Fields are copied one by one, so a member added to Fields stays out of the answer until it gets
// a line here. That is what keeps passwords out: a field holding one must not be listed.
Json ConsoleFields(const VelmoraServerGUI::Fields& f) {
    return {{"loginUser", f.loginUser},
            {"loginEmail", f.loginEmail},
            {"statisticName", f.statisticName},
            {"statisticVersion", f.statisticVersion},
            {"statisticValue", f.statisticValue},
            {"statisticsToSearch", f.statisticsToSearch},
            {"displayName", f.displayName},
            {"contactEmail", f.contactEmail},
            {"newUsername", f.newUsername},
            {"newLoginEmail", f.newLoginEmail},
            {"friendId", f.friendId},
            {"friendEmail", f.friendEmail},
            {"friendUsername", f.friendUsername},
            {"leaderboardName", f.leaderboardName},
            {"leaderboardResults", f.leaderboardResults},
            {"leaderboardPlayerId", f.leaderboardPlayerId},
            {"catalogName", f.catalogName},
            {"storeName", f.storeName},
            {"currencyAmount", f.currencyAmount}};
}

// Builds each list first, then joins them in one object. Each list starts as an explicit array
// because a default Json is null: with no results the answer must show [] and not null.
Json ConsoleResults(const VelmoraServerGUI::Results& r) {
    Json statistics = Json::array();
    for (const StatisticValue& value : r.statistics) {
        // The JSON library turns a braced list into an object when each element is a pair starting
        // with a string. An element of another shape would turn the whole entry into an array.
        statistics.push_back(
            {{"name", value.StatisticName}, {"value", value.Value}, {"version", value.Version}});
    }
    Json friends = Json::array();
    for (const FriendInfo& entry : r.friends) {
        friends.push_back({{"playFabId", entry.FriendPlayFabId},
                           {"username", entry.Username},
                           {"displayName", entry.TitleDisplayName}});
    }
    Json leaderboard = Json::array();
    for (const PlayerLeaderboardEntry& entry : r.leaderboard) {
        // The position is the entry's own value, not its index in this list, so a page that starts
        // further down the ranking keeps its real places.
        leaderboard.push_back({{"position", entry.Position},
                               {"playFabId", entry.PlayFabId},
                               {"displayName", entry.DisplayName},
                               {"value", entry.StatValue}});
    }
    Json store = Json::array();
    for (const StoreItem& item : r.storeItems) {
        // The prices are converted whole by the JSON library, so their shape in the answer follows
        // the container's type.
        store.push_back({{"itemId", item.ItemId}, {"prices", item.VirtualCurrencyPrices}});
    }
    Json inventory = Json::array();
    for (const ItemInstance& item : r.inventory) {
        inventory.push_back({{"itemId", item.ItemId},
                             {"instanceId", item.ItemInstanceId},
                             {"displayName", item.DisplayName},
                             {"unitPrice", item.UnitPrice},
                             {"unitCurrency", item.UnitCurrency}});
    }
    Json news = Json::array();
    for (const TitleNewsItem& item : r.news) {
        news.push_back({{"newsId", item.NewsId}, {"title", item.Title}, {"body", item.Body}});
    }
    // The account, profile and example keys are written whether or not anything was fetched, so a
    // reader finds the same keys each time. Of the profile's locations only the number is given.
    // The gems are null until a value is held, which sets "not known" apart from a balance of 0.
    // The lists are moved in and are spent after this.
    return {
        {"statistics", std::move(statistics)},
        {"account", {{"playFabId", r.accountInfo.PlayFabId}, {"username", r.accountInfo.Username}}},
        {"profile",
         {{"displayName", r.profile.DisplayName}, {"locations", r.profile.Locations.size()}}},
        {"friends", std::move(friends)},
        {"leaderboard", std::move(leaderboard)},
        {"titleExample", ConsoleCoins(r.titleExample)},
        {"userExample", ConsoleCoins(r.userExample)},
        {"gems", r.gems ? Json(*r.gems) : Json()},
        {"storeItems", std::move(store)},
        {"inventory", std::move(inventory)},
        {"news", std::move(news)}};
}

} // namespace

// Stands outside the unnamed namespace, so other code can build the same object from a console it
// already has. WriteConsoleState below stores this object under "console", which keeps the two
// alike.
Json ConsoleState(const VelmoraServerGUI& console) {
    return {{"screen", VelmoraServerGUI::ScreenName(console.screen())},
            {"device", "Android"},
            {"tooltip", console.tooltip()},
            {"buttons", console.Buttons()},
            {"fields", ConsoleFields(console.fields())},
            {"results", ConsoleResults(console.results())}};
}

void WriteConsoleState(const StateContext& context, nlohmann::ordered_json& document) {
    // The console is looked up in the engine of the context, not through a global instance; when
    // none is found the section is left out.
    if (const VelmoraServerGUI* console = VelmoraServerGUI::Find(context.engine)) {
        document["console"] = ConsoleState(*console);
    }
}
