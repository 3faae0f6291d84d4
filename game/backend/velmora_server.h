// The game's one facade over the backend service. Each operation sends one request through the
// backend client and returns at once; the outcome arrives later on the main loop as a log line
// (also written to the on-screen console) and, where the operation has one, a callback. Groups:
// Login; Data and PublishData for key-value stores; Statistics and Leaderboard; User for the
// player's account and friends; Economy for the catalogue, stores, inventory, purchases and
// virtual currency; PushNotification; Content for news and download addresses; Cloud for the
// service's named functions.
#pragma once

#include "engine/storage/record.h"
#include "game/backend/account_types.h"
#include "game/backend/backend_types.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VelmoraServer {

using Callback = std::function<void()>;

// Log lines of the facade: the engine's log and the on-screen console alike.
void LogLine(const std::string& message);
void LogErrorLine(const std::string& message);

namespace Login {

// Whether the backend client holds a session; asked anew on every read.
bool isLogged();
// The backend id of the player of the last successful login; empty until then, never cleared.
const std::string& playFabID();

// The forms with `createAccount` take a bool and nothing that converts to one, so that
// `Android(callback, callback)` never picks them by accident.
void Android(Callback resultCallback, Callback errorCallback = {});
void AndroidWithCreateAccount(bool createAccount, Callback resultCallback, Callback errorCallback);
void Android(std::same_as<bool> auto createAccount, Callback resultCallback,
             Callback errorCallback = {}) {
    AndroidWithCreateAccount(createAccount, std::move(resultCallback), std::move(errorCallback));
}
// Logs in to the one account every device shares.
void Anonymous(Callback resultCallback, Callback errorCallback = {});
void Email(const std::string& email, const std::string& password, Callback resultCallback,
           Callback errorCallback = {});
void PlayFab(const std::string& username, const std::string& password, Callback resultCallback,
             Callback errorCallback = {});

// Routes of other platforms: nothing is sent and no callback ever runs.
void iOS(Callback resultCallback, Callback errorCallback = {});
void iOS(std::same_as<bool> auto, Callback, Callback = {}) {}
void GameCenter(Callback resultCallback, Callback errorCallback = {});
void GameCenter(std::same_as<bool> auto, Callback, Callback = {}) {}
void GoogleAccount(Callback resultCallback, Callback errorCallback = {});
void GoogleAccount(std::same_as<bool> auto, Callback, Callback = {}) {}
// Only writes "Facebook Login" on the on-screen console.
void Facebook(Callback resultCallback, Callback errorCallback = {});

void LinkDeviceAccount(Callback resultCallback, Callback errorCallback = {});
void LinkFacebookAccount(Callback resultCallback, Callback errorCallback = {});
void UnlinkDevice(Callback resultCallback, Callback errorCallback = {});
void LinkGoogleAccount(Callback resultCallback, Callback errorCallback = {});
void LinkGameCenterAccount(Callback resultCallback, Callback errorCallback = {});

} // namespace Login

namespace Data::Client {

using UserDataCallback = std::function<void(const UserDataMap&)>;
using TitleDataCallback = std::function<void(const TextMap&)>;

void SetUserData(const TextMap& data);
// One entry: the record's key, and the record as its JSON object.
template <engine::Record T> void SetUserData(const T& data) {
    SetUserData(TextMap{{engine::record_key<T>(), engine::write_record(data)}});
}

void GetUserData(UserDataCallback resultCallback, Callback errorCallback = {});
void GetUserData(const std::vector<std::string>& keys, UserDataCallback resultCallback);
void GetUserData(const std::string& playFabID, const std::vector<std::string>& keys,
                 UserDataCallback resultCallback);

void GetTitlesData(TitleDataCallback resultCallback, Callback errorCallback = {});

namespace detail {
// The typed reads: `key`'s entry (or none) is handed to `parse`, which reports whether it could
// read it. A player-data read calls back with none on a missing key; a title-data read does not.
void ReadUserRecord(const std::string& key,
                    std::function<void(const std::string* value)> resultCallback);
void ReadTitleRecord(const std::string& key, std::function<void(const std::string& value)> found);
void LogUnreadableRecord(const std::string& key, const std::string& error);
} // namespace detail

template <engine::Record T> void GetUserData(std::function<void(std::optional<T>)> resultCallback) {
    const std::string key = engine::record_key<T>();
    detail::ReadUserRecord(key, [key, resultCallback](const std::string* value) {
        std::optional<T> record;
        if (value != nullptr) {
            std::string error;
            record = engine::read_record<T>(*value, error);
            if (!record) {
                detail::LogUnreadableRecord(key, error);
            }
        }
        if (resultCallback) {
            resultCallback(std::move(record));
        }
    });
}

template <engine::Record T> void GetTitleData(std::function<void(T)> resultCallback) {
    const std::string key = engine::record_key<T>();
    detail::ReadTitleRecord(key, [key, resultCallback](const std::string& value) {
        std::string error;
        std::optional<T> record = engine::read_record<T>(value, error);
        if (!record) {
            detail::LogUnreadableRecord(key, error);
            return;
        }
        if (resultCallback) {
            resultCallback(std::move(*record));
        }
    });
}

} // namespace Data::Client

namespace PublishData::Client {

using PublisherDataCallback = std::function<void(const TextMap&)>;

void GetPublishData(const std::vector<std::string>& keys, PublisherDataCallback resultCallback);
void GetUserPublisherData(const std::string& playFabID, const std::vector<std::string>& keys,
                          PublisherDataCallback resultCallback);

} // namespace PublishData::Client

namespace Statistics::Client {

using StatisticsCallback = std::function<void(const std::vector<StatisticValue>&)>;

void GetStatistics(const std::vector<std::string>& statisticsNames,
                   StatisticsCallback resultCallback);
void UpdateStatistic(const std::string& statistic, std::uint32_t version, std::int32_t value);
void UpdateStatistic(const std::string& statistic, std::uint32_t version, std::int32_t value,
                     Callback correctCallback);

} // namespace Statistics::Client

namespace Leaderboard::Client {

using LeaderboardCallback = std::function<void(const std::vector<PlayerLeaderboardEntry>&)>;

void GetLeaderboard(const std::string& name, int maxResults, LeaderboardCallback resultCallback,
                    Callback errorCallback = {});
void GetLeaderboard(const std::string& name, int version, int startPosition, int maxResults,
                    LeaderboardCallback resultCallback);

void GetLeaderboardAroundPlayer(const std::string& name, int maxResults,
                                LeaderboardCallback resultCallback, Callback errorCallback = {});
void GetLeaderboardAroundPlayer(const std::string& playFabID, const std::string& name,
                                int maxResults, LeaderboardCallback resultCallback);
void GetLeaderboardAroundPlayer(const std::string& playFabID, const std::string& name, int version,
                                int maxResults, LeaderboardCallback resultCallback);

void GetFriendsLeaderboard(const std::string& name, int maxResults,
                           LeaderboardCallback resultCallback);
void GetFriendsLeaderboard(const std::string& name, int version, int startPosition, int maxResults,
                           LeaderboardCallback resultCallback);
void GetFriendsLeaderboard(const std::string& name, int maxResults, bool includeFacebookFriends,
                           bool includeSteamFriends, LeaderboardCallback resultCallback);
void GetFriendsLeaderboard(const std::string& name, int maxResults, int version, int startPosition,
                           bool includeFacebookFriends, bool includeSteamFriends,
                           LeaderboardCallback resultCallback);

} // namespace Leaderboard::Client

namespace User::Client {

using AccountInfoCallback = std::function<void(const UserAccountInfo&)>;
using ProfileCallback = std::function<void(const PlayerProfileModel&)>;
using FacebookIdsCallback = std::function<void(const std::vector<FacebookPlayFabIdPair>&)>;
using FriendsCallback = std::function<void(const std::vector<FriendInfo>&)>;

// On success the backend client's onDisplayNameChanged is raised with `newUserName` (the
// profile keeps it as the nickname and notes the time of the change) before `resultCallback`.
void UpdateDisplayName(const std::string& newUserName, Callback resultCallback = {},
                       Callback errorCallback = {});

// The logged-in player's account.
void GetAccountInfo(AccountInfoCallback resultCallback, Callback errorCallback = {});
// The account of the player the first non-empty identifier names; failures are only logged.
void GetAccountInfo(const std::string& playFabID, const std::string& email,
                    const std::string& username, AccountInfoCallback resultCallback);
void GetAccountInfoByPlayFabID(const std::string& playFabID, AccountInfoCallback resultCallback);
void GetAccountInfoByEmail(const std::string& email, AccountInfoCallback resultCallback);
void GetAccountInfoByUsername(const std::string& username, AccountInfoCallback resultCallback);

// The display name, last login and locations of a player's profile.
void GetProfile(const std::string& playFabID, ProfileCallback resultCallback);
// Silent: neither the result nor a failure is logged.
void GetPlayFabIDsFromFacebookIDs(const std::vector<std::string>& facebookIds,
                                  FacebookIdsCallback resultCallback, Callback errorCallback = {});

// No callbacks: the outcome is only logged (never the password).
void AddPassword(const std::string& newUsername, const std::string& password,
                 const std::string& email);
void AddOrUpdateEmail(const std::string& email);
void RemoveEmail();

// No callbacks except GetFriends': the outcome is only logged. AddFriend names the friend by
// the first non-empty identifier.
void AddFriend(const std::string& friendPlayFabId, const std::string& email,
               const std::string& username);
void AddFriendByPlayFabID(const std::string& playFabID);
void AddFriendByEmail(const std::string& email);
void AddFriendByUsername(const std::string& username);
void RemoveFriend(const std::string& friendPlayFabId);
void SetFriendTags(const std::string& friendPlayFabId, const std::vector<std::string>& newTags);
// Note the order: Steam first.
void GetFriends(bool includeSteamFriends, bool includeFacebookFriends,
                FriendsCallback resultCallback);

// Sends the event and forgets it: nothing is logged either way.
void UserEvent(const std::string& eventName,
               const std::map<std::string, nlohmann::json>& eventData);

} // namespace User::Client

namespace Economy::Items::Client {

using StoreItemsCallback = std::function<void(const std::vector<StoreItem>&)>;
using CatalogItemsCallback = std::function<void(const std::vector<CatalogItem>&)>;
using InventoryCallback = std::function<void(const std::vector<ItemInstance>&)>;

// The two catalogue reads tell the caller of every failure, so that a caller may wait for one
// of the two callbacks.
void GetStoreItems(const std::string& catalog, const std::string& store,
                   StoreItemsCallback resultCallback, Callback errorCallback = {});
void GetCatalogItems(const std::string& catalog, CatalogItemsCallback resultCallback,
                     Callback errorCallback = {});
// A failure is only logged: the caller never hears back.
void GetInventory(InventoryCallback resultCallback);
void ConsumeItem(const std::string& itemInstanceId, std::int32_t amount);
void OpenItemsContainer(const std::string& catalog, const std::string& containerId);
void OpenItemsContainer(const std::string& catalog, const std::string& containerId,
                        const std::string& keyId);

} // namespace Economy::Items::Client

namespace Economy::Purchase::Client {

using OrderCallback = std::function<void(const std::string& orderId)>;
using OrderItemsCallback = std::function<void(const std::vector<ItemInstance>& granted)>;

// Paid with virtual currency at the store's price; the outcome is only logged.
void Purchase(const std::string& catalog, const std::string& store, const std::string& itemId,
              std::int32_t price, const std::string& virtualCurrency);

// An order of several items is three steps, each called by the caller after the previous one
// succeeded: MultiplePurchase gives the order id, DefinePaymentCurrency pays it,
// FinishPurchase confirms it. A failed step is logged; the order is neither retried nor
// cancelled.
void MultiplePurchase(const std::string& catalog, const std::string& store,
                      const std::vector<ItemPurchaseRequest>& items, OrderCallback resultCallback);
void DefinePaymentCurrency(const std::string& orderId, const std::string& currencyKey);
void FinishPurchase(const std::string& orderId);

// The same steps for a caller that must hear of every outcome (a payment provider's order,
// such as the sandbox payment of a desktop build): each step runs exactly one of its callbacks.
void MultiplePurchase(const std::string& catalog, const std::string& store,
                      const std::vector<ItemPurchaseRequest>& items, OrderCallback resultCallback,
                      Callback errorCallback);
void DefinePaymentCurrency(const std::string& orderId, const std::string& currencyKey,
                           const std::string& providerName, Callback resultCallback,
                           Callback errorCallback);
void FinishPurchase(const std::string& orderId, OrderItemsCallback resultCallback,
                    Callback errorCallback);

} // namespace Economy::Purchase::Client

namespace Economy::VirtualCurrency::Client {

// Called with the balance after the change, not the amount changed.
using BalanceCallback = std::function<void(std::int32_t balance)>;

void AddVirtualCurrency(const std::string& virtualCurrency, std::int32_t amount,
                        BalanceCallback resultCallback);
void SubtractVirtualCurrency(const std::string& virtualCurrency, std::int32_t amount,
                             BalanceCallback resultCallback);

} // namespace Economy::VirtualCurrency::Client

namespace PushNotification::Client {

// No form sends a device token. The message forms ask for a confirmation push.
void RegisterIOSPushNotification();
void RegisterIOSPushNotification(const std::string& message);
void RegisterAndroidPushNotification();
void RegisterAndroidPushNotification(const std::string& message);

} // namespace PushNotification::Client

namespace Content::Client {

using NewsCallback = std::function<void(const std::vector<TitleNewsItem>&)>;
using UrlCallback = std::function<void(const std::string& url)>;

void GetNews(NewsCallback resultCallback);
// Sends the limit even when it is 0.
void GetNews(int entriesLimit, NewsCallback resultCallback);
void GetContentURL(const std::string& key, UrlCallback resultCallback, bool useCDN);

} // namespace Content::Client

namespace Cloud {

// Called with the function's result when it is text, and with none for any other result.
using CloudResultCallback = std::function<void(const std::optional<std::string>& result)>;

// Runs one of the service's named functions with `data` as its parameter. Nothing is logged
// on success; a failure (the service's error, or the function's own) puts its message on the
// on-screen console as an error line.
void ClouScript(const std::string& name, const std::string& data,
                CloudResultCallback resultCallback, Callback errorCallback = {});

} // namespace Cloud

} // namespace VelmoraServer
